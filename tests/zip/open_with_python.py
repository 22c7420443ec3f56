#!/usr/bin/env python3
"""Opens the archives that the zip round trips left (tests/zip) with
python's zipfile and checks each against the manifest the round trip wrote:
the entries' names in order, sizes, CRCs, DOS attributes, DOS times and made-by
system, and every entry's bytes against the file the round trip put back."""
import os
import sys
import zipfile
import zlib


def read_manifest(folder):
    archives = []
    with open(os.path.join(folder, "manifest.tsv"), encoding="latin-1") as manifest:
        for line in manifest:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "archive":
                archives.append({"path": fields[1], "count": int(fields[2]), "entries": []})
            elif fields[0] == "entry":
                name, size, crc, attributes, when, file = fields[1:]
                archives[-1]["entries"].append({
                    "name": name, "size": int(size), "crc": int(crc, 16),
                    "attributes": int(attributes, 16),
                    "date_time": tuple(int(part) for part in when.split("-")),
                    "file": file})
    return archives


def check(archive):
    problems = []
    with zipfile.ZipFile(archive["path"]) as z:
        bad = z.testzip()
        if bad is not None:
            problems.append("testzip: bad entry %s" % bad)
        infos = z.infolist()
        if len(infos) != archive["count"] or len(infos) != len(archive["entries"]):
            problems.append("%d entries, expected %d" % (len(infos), archive["count"]))
        for info, expected in zip(infos, archive["entries"]):
            def differs(what, got, want):
                if got != want:
                    problems.append("%s: %s is %r, expected %r" % (expected["name"], what, got, want))
            differs("name", info.filename, expected["name"])
            differs("size", info.file_size, expected["size"])
            differs("CRC", info.CRC, expected["crc"])
            differs("made-by system", info.create_system, 0)
            differs("DOS attributes", info.external_attr & 0xFF, expected["attributes"])
            differs("date_time", info.date_time, expected["date_time"])
            differs("encryption flag", info.flag_bits & 1, 0)
            if info.compress_type not in (zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED):
                problems.append("%s: method %d" % (expected["name"], info.compress_type))
            data = z.read(info)
            differs("CRC of the bytes read", zlib.crc32(data), expected["crc"])
            with open(expected["file"], "rb") as f:
                if f.read() != data:
                    problems.append("%s: bytes differ from %s" % (expected["name"], expected["file"]))
    return problems


def main(folder):
    archives = read_manifest(folder)
    if not archives:
        print("no archives in the manifest")
        return 1
    failed = 0
    for archive in archives:
        try:
            problems = check(archive)
        except Exception as error:  # a refusal by zipfile is a failure too
            problems = ["%s: %s" % (type(error).__name__, error)]
        status = "ok" if not problems else "FAILED"
        print("%s %s (%d entries)" % (status, archive["path"], archive["count"]))
        for problem in problems:
            print("    " + problem)
        failed += bool(problems)
    print("zipfile: %d passed, %d failed" % (len(archives) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
