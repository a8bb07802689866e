#!/usr/bin/env python3
"""Seeds of export_round_trip_fuzz's damaged sets, from a data directory
zmdefs wrote (the sample's): the definition files whole, and with one
damage each. Usage: make_damaged_seeds.py DATA_DIR SYSTEM OUT_DIR"""
import os
import random
import sys

DEFINITIONS = ('.ZM', '.SD', '.FD', '.VP', '.RD', '.RV', '.CLR', '.QXF', '.JSON')
RECORD = 72  # a report definition record


def definition_files(data):
    files = {}
    for name in sorted(os.listdir(data)):
        upper = name.upper()
        if upper.endswith(DEFINITIONS) or upper == 'PROGDEF' or '.P' in upper and upper.rsplit('.P', 1)[1].isdigit():
            with open(os.path.join(data, name), 'rb') as f:
                files[name] = f.read()
    return files


def encode(files, directories=()):
    out = bytearray(b'2')  # the damaged-set input of the target
    for name, content in files.items():
        out += bytes([len(name)]) + name.encode() + len(content).to_bytes(3, 'little') + content
    for name in directories:
        out += bytes([len(name)]) + name.encode() + b'\xff\xff\xff'
    return bytes(out)


def first(files, extension):
    return next(n for n in files if n.upper().endswith(extension))


def main():
    data, system, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    files = definition_files(data)
    rng = random.Random(31)
    seeds = {'damaged-whole': encode(files)}
    sd, fd, rd = first(files, '.SD'), first(files, '.FD'), first(files, '.RD')
    without = {n: c for n, c in files.items() if n != sd}
    seeds['damaged-sd-directory'] = encode(without, [sd])
    seeds['damaged-sd-random'] = encode({**files, sd: bytes(rng.randrange(256) for _ in range(600))})
    past = bytearray(files[rd])
    past[10 * RECORD + 1] = 200  # slot 1's field record: past the end
    seeds['damaged-rd-slot-past-end'] = encode({**files, rd: bytes(past)})
    seeds['damaged-rd-cut'] = encode({**files, rd: files[rd][:5 * RECORD]})
    seeds['damaged-fd-cut'] = encode({**files, fd: files[fd][:len(files[fd]) - 30]})
    for name, seed in seeds.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(seed)


if __name__ == '__main__':
    main()
