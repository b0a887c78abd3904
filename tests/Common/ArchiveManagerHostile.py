#!/usr/bin/env python3
"""Writes a tar archive holding one kind of hostile entry, for the extraction tests.

usage: ArchiveManagerHostile.py <archive> <case> <outside folder>

The outside folder holds victim.txt; the archive is extracted two levels below
the outside folder's parent, so "../../outside" from the destination reaches it.
"""
import io
import sys
import tarfile


def regular(tar, name, content=b"hostile\n", mode=0o644):
    info = tarfile.TarInfo(name)
    info.size = len(content)
    info.mode = mode
    tar.addfile(info, io.BytesIO(content))


def folder(tar, name, mode=0o755):
    info = tarfile.TarInfo(name)
    info.type = tarfile.DIRTYPE
    info.mode = mode
    tar.addfile(info)


def link(tar, name, target, kind):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.linkname = target
    tar.addfile(info)


def special(tar, name, kind):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.devmajor = 1
    info.devminor = 3
    info.mode = 0o666
    tar.addfile(info)


def symlink_then_file(tar, outside, target):
    link(tar, "link", target, tarfile.SYMTYPE)
    regular(tar, "link/through.txt")


def hard_link_then_data(tar, target):
    link(tar, "hard", target, tarfile.LNKTYPE)
    regular(tar, "hard", b"overwritten\n")


def setuid(tar, outside):
    regular(tar, "setuid", mode=0o4755)
    regular(tar, "setgid", mode=0o2755)
    folder(tar, "setgid-folder", mode=0o2775)


def hard_link_to_symlink(tar, outside):
    link(tar, "soft", outside + "/victim.txt", tarfile.SYMTYPE)
    hard_link_then_data(tar, "soft")


CASES = {
    "dot-dot": lambda tar, outside: regular(tar, "../x"),
    "dot-dot-below-folder": lambda tar, outside: regular(tar, "sub/../../../x"),
    "absolute": lambda tar, outside: regular(tar, outside + "/absolute.txt"),
    "symlink-absolute": lambda tar, outside: symlink_then_file(tar, outside, outside),
    "symlink-relative": lambda tar, outside: symlink_then_file(tar, outside, "../../outside"),
    "file-over-symlink": lambda tar, outside: (
        link(tar, "victim", outside + "/victim.txt", tarfile.SYMTYPE),
        regular(tar, "victim", b"overwritten\n")),
    "character-device": lambda tar, outside: special(tar, "device", tarfile.CHRTYPE),
    "block-device": lambda tar, outside: special(tar, "device", tarfile.BLKTYPE),
    "fifo": lambda tar, outside: special(tar, "fifo", tarfile.FIFOTYPE),
    "setuid": setuid,
    "hard-link-relative": lambda tar, outside: hard_link_then_data(tar, "../../outside/victim.txt"),
    "hard-link-absolute": lambda tar, outside: hard_link_then_data(tar, outside + "/victim.txt"),
    "hard-link-to-symlink": hard_link_to_symlink,
}


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        sys.stderr.write(__doc__)
        return 2
    with tarfile.open(sys.argv[1], "w") as tar:
        CASES[sys.argv[2]](tar, sys.argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main())
