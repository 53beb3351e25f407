#!/usr/bin/env python3
"""Turns a crash report's "dumpfile.dmp" into the crashing thread's stack with function names.

    scripts/crash-stack.py dumpfile.dmp [--root DIR]

Each frame is looked up in the module that held it (the dump lists the loaded modules and
where they were mapped) with addr2line from binutils. The modules must be the very files
that crashed, with their symbols; --root DIR reads them below DIR instead (a copy of the
user's installed program and libraries, or a folder of debug files).
"""
import argparse
import os
import subprocess
import sys


def read_dump(path):
    frames, modules, maps = [], {}, []
    with open(path, encoding="utf-8", errors="replace") as f:
        first = f.readline().strip()
        if first != "VELDAR-CRASHDUMP 1":
            sys.exit(f"{path}: not a crash dump of this program")
        header = {}
        for line in f:
            parts = line.rstrip("\n").split(" ", 5)
            kind = parts[0]
            if kind == "frame":
                frames.append(int(parts[2], 16))
            elif kind == "module":
                modules[line.rstrip("\n").split(" ", 2)[2]] = int(parts[1], 16)
            elif kind == "map":
                path_of_map = line.rstrip("\n").split(" ", 5)[5]
                maps.append((int(parts[1], 16), int(parts[2], 16), path_of_map))
            elif kind in ("signal", "reason", "pc", "fault", "program"):
                header[kind] = line.rstrip("\n")[len(kind) + 1:]
            elif kind == "stack":
                break
    return header, frames, modules, maps


def is_fixed_position(path):
    # A program linked at a fixed address is looked up by absolute address.
    try:
        with open(path, "rb") as f:
            head = f.read(18)
        return len(head) == 18 and head[:4] == b"\x7fELF" and head[16] == 2
    except OSError:
        return False


def symbolise(binary, addresses):
    if not addresses or not os.path.exists(binary):
        return ["?? (no file %s)" % binary] * len(addresses)
    out = subprocess.run(["addr2line", "-f", "-C", "-i", "-p", "-e", binary]
                         + ["0x%x" % a for a in addresses], capture_output=True, text=True)
    # One line per address, plus " (inlined by)" lines that belong to the one before.
    lines, result = out.stdout.splitlines(), []
    for line in lines:
        if line.lstrip().startswith("(inlined by)") and result:
            result[-1] += "\n        " + line.strip()
        else:
            result.append(line)
    return result + ["??"] * (len(addresses) - len(result))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dump")
    parser.add_argument("--root", default="", help="folder the module paths are read below")
    args = parser.parse_args()
    header, frames, modules, maps = read_dump(args.dump)
    print(f"{header.get('reason', '?')}: signal {header.get('signal', '?')}"
          f", pc {header.get('pc', '?')}, fault {header.get('fault', '-')}")
    for index, address in enumerate(frames):
        # A return address points after the call; the call itself is one byte before.
        lookup = address if index == 0 else address - 1
        found = next(((path) for start, end, path in maps if start <= lookup < end), None)
        if found is None:
            print(f"#{index:<3} 0x{address:x}  ?? (not in a module)")
            continue
        binary = os.path.join(args.root, found.lstrip("/")) if args.root else found
        offset = lookup if is_fixed_position(binary) else lookup - modules.get(found, 0)
        where = symbolise(binary, [offset])[0]
        print(f"#{index:<3} 0x{address:x}  {os.path.basename(found)}+0x{offset:x}  {where}")


if __name__ == "__main__":
    main()
