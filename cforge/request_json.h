// The request file: the generation request as one JSON object, its values
// named by role in snake_case (the README gives the schema). Reading
// checks every value before anything is generated, so that a bad request is
// refused with a message naming the value; writing back replaces only what
// CFORGE changes (generated size, section flags, declarations counter) and
// keeps every other member as it was.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cforge/generation_request.h"

namespace zelmir::cforge {

// Texts are UTF-8 in JSON and code page 437 in memory. utf8ToCp437 is false
// (out unspecified) on malformed UTF-8 or a character CP437 lacks.
bool utf8ToCp437(const std::string& utf8, std::string& out);
std::string cp437ToUtf8Text(const std::string& cp437);

// The deepest nesting of arrays and objects a JSON input may have.
constexpr int kJsonDepthLimit = 64;

// Parses a JSON text. False with `message` giving the place ("not valid JSON
// at line 3, column 7", "nested deeper than 64 levels at line 1, column 65").
bool parseJson(std::string_view text, nlohmann::json& document, std::string& message);

// Parses and checks a request text.
// Returns true and fills `request` (and `document` with the parsed object)
// when every value is present, of its type and in range. Returns false with
// `message` naming the first faulty value ("program_type: must be 1 to 6",
// "files[1].key_open: needs 14 entries" ...); `request` is then unspecified.
bool parseRequest(std::string_view text, GenerationRequest& request, nlohmann::json& document,
                  std::string& message);

// Reads the request file and parses it as above. A file that cannot be read
// gives false with a message naming the file.
bool loadRequest(const std::string& path, GenerationRequest& request, nlohmann::json& document,
                 std::string& message);

// The request as its file holds it: members in the order of their roles
// (as the README lists them), nested ones too, any others after; indented
// by 2, with a final line end.
std::string requestText(const nlohmann::json& document);

// The whole request as a JSON object (the writer of the demo's requests).
nlohmann::json requestToJson(const GenerationRequest& request);

// Stores the values CFORGE changes into `document` and writes it to `path`
// through a temporary file renamed over it, so that a failed write leaves the
// old request whole. Returns false with a message (and errno set to the
// cause) when writing fails.
bool saveRequest(const std::string& path, nlohmann::json& document,
                 const GenerationRequest& request, std::string& message);

}  // namespace zelmir::cforge
