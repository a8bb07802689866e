// Work shared out over a few threads. Large inputs keep several cores busy;
// small ones stay on the calling thread, where a thread would cost more than
// it saves.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace zelmir::linesort {

constexpr size_t kMaxWorkers = 8;

// How many workers `units` of work deserve when one worker should have at
// least `perWorker` of them: 1 to kMaxWorkers, never more than the cores.
inline size_t workersFor(size_t units, size_t perWorker) {
  size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<size_t>(units / perWorker, 1, std::min(cores, kMaxWorkers));
}

// Runs work(w) for each w in [0, workers) and returns when all are done. A
// thread that cannot be started runs its share on the calling thread.
template <typename Work>
void inParallel(size_t workers, const Work& work) {
  std::vector<std::thread> threads;
  std::vector<size_t> leftOver;
  for (size_t w = 1; w < workers; ++w) {
    try {
      threads.emplace_back(work, w);
    } catch (const std::system_error&) {
      leftOver.push_back(w);
    }
  }
  work(size_t{0});
  for (size_t w : leftOver) work(w);
  for (auto& t : threads) t.join();
}

// The share of [0, total) that worker w of workers takes.
inline size_t shareStart(size_t total, size_t w, size_t workers) {
  return static_cast<size_t>(static_cast<unsigned __int128>(total) * w / workers);
}

}  // namespace zelmir::linesort
