#!/usr/bin/env python3
"""Hostile and odd city data archives for the archive reader's tests.

  cityfixtures.py PACKAGE_DIR OUT_DIR
  cityfixtures.py search OUT_DIR     (the search levels' databases)

PACKAGE_DIR holds a package made by scripts/make-city-package.py (its citydata.zip); every case
is written to OUT_DIR/<case>.zip, built from that package's five files."""
import os
import struct
import sys
import warnings
import zipfile

warnings.simplefilter("ignore")

def search_databases(out):
    """Three databases for the search levels: native names, a state of an unknown country, a city
    of an unknown state, two states matching one text, and a city name with 25 matches."""
    import sqlite3
    os.makedirs(out, exist_ok=True)
    countries = [(1, "China", "中国"), (2, "Germany", ""), (3, "Atlantis", ""), (4, "Zedland", "")]
    states = [(1, "Guangdong", "广东省", 1), (2, "Bavaria", "Bayern", 2), (3, "Berlin", "", 2),
              (4, "Lost State", "", 77), (5, "Atlantis North", "", 3), (6, "Atlantis South", "", 3),
              (7, "Zed Province", "", 4)]
    cities = [("Shenzhen", "深圳", "22.5", "114.0", 1), ("Guangzhou", "广州", "23.1", "113.2", 1),
              ("Munich", "München", "48.1", "11.5", 2), ("Nuremberg", "Nürnberg", "49.4", "11.0", 2),
              ("Berlin", "", "52.5", "13.4", 3), ("Ghost Town", "", "1.0", "2.0", 99),
              ("Lonely", "", "3.0", "4.0", 4)]
    cities += [("Aqua%d" % i, "", "0.%d" % i, "1.%d" % i, 5 + i % 2) for i in range(4)]
    cities += [("Zed%d" % i, "", "9.%d" % i, "8.%d" % i, 7) for i in range(25)]
    for name, ddl, rows in (
            ("countries", "id INTEGER PRIMARY KEY, name TEXT, native TEXT", countries),
            ("states", "id INTEGER PRIMARY KEY, name TEXT, native TEXT, country_id INTEGER", states),
            ("cities", "name TEXT, native TEXT, latitude TEXT, longitude TEXT, state_id INTEGER", cities)):
        path = os.path.join(out, name + ".sqlite3")
        if os.path.exists(path):
            os.remove(path)
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE %s (%s)" % (name, ddl))
        db.executemany("INSERT INTO %s VALUES (%s)" % (name, ",".join("?" * len(rows[0]))), rows)
        db.commit()
        db.close()


if sys.argv[1] == "search":
    search_databases(sys.argv[2])
    sys.exit(0)

pkg, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)
with zipfile.ZipFile(os.path.join(pkg, "citydata.zip")) as z:
    files = {n: z.read(n) for n in z.namelist()}
DBS = ["countries.sqlite3", "states.sqlite3", "cities.sqlite3"]


def entry(name, data, mode=0o100644, system=3, dos=0, method=zipfile.ZIP_DEFLATED):
    return (name, data, mode, system, dos, method)


def write(case, entries):
    path = os.path.join(out, case + ".zip")
    with zipfile.ZipFile(path, "w") as z:
        for name, data, mode, system, dos, method in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.create_system = system
            info.external_attr = (mode << 16) | dos
            info.compress_type = method
            z.writestr(info, data)
    return path


def dbs():
    return [entry(n, files[n]) for n in DBS]


def meta():
    return [entry("citydata.json", files["citydata.json"]), entry("version.txt", files["version.txt"])]


write("good", dbs() + meta())
write("databases-only", dbs())
write("version-only", dbs() + [entry("version.txt", files["version.txt"])])
write("extra-entry", dbs() + meta() + [entry("notes.txt", b"hello")])
write("dotdot", dbs() + [entry("../evil", b"x")])
write("folder", dbs() + [entry("d/", b"", mode=0o040755)])
write("nested", [entry("pkg/" + n, files[n]) for n in DBS])
write("drive", dbs() + [entry("C:x", b"x")])
write("backslash", dbs() + [entry("a\\b", b"x")])
write("unix-link", dbs() + [entry("link", b"countries.sqlite3", mode=0o120777)])
write("dos-link", dbs() + [entry("link", b"countries.sqlite3", mode=0o120777, system=0)])
write("unix-dir-mode", dbs() + [entry("odd", b"x", mode=0o040755)])
write("unix-no-type", dbs() + [entry("odd", b"x", mode=0o000644)])
write("dos-dir-mode", dbs() + [entry("odd", b"x", mode=0o040755, system=0)])
write("dos-dir-bit", dbs() + [entry("odd", b"x", mode=0, system=0, dos=0x10)])
write("duplicate", dbs() + [entry("cities.sqlite3", files["cities.sqlite3"])])
write("case-twins", dbs() + [entry("Cities.sqlite3", files["cities.sqlite3"])])
write("ready-marker", dbs() + meta() + [entry(".citydata-install-ready", files["version.txt"])])
write("empty-version", dbs() + [entry("citydata.json", files["citydata.json"]), entry("version.txt", b"")])
write("missing-cities", [entry(n, files[n]) for n in DBS[:2]] + meta())
write("manifest-no-version", dbs() + [entry("citydata.json", files["citydata.json"])])
write("big-manifest", dbs() + [entry("citydata.json", b" " * 1048577), entry("version.txt", files["version.txt"])])

# A manifest that declares a file the archive does not hold.
import json
doc = json.loads(files["citydata.json"])
doc["files"].append({"name": "extra.bin", "sha256": "0" * 64, "size": 3})
write("declared-missing", dbs() + [entry("citydata.json", json.dumps(doc).encode()),
                                   entry("version.txt", files["version.txt"])])

# A flipped byte in stored data: the entry's checksum no longer matches.
path = write("flipped", [entry(n, files[n], method=zipfile.ZIP_STORED) for n in DBS])
raw = bytearray(open(path, "rb").read())
at = raw.find(files["cities.sqlite3"][:64]) + 200
raw[at] ^= 0xFF
open(path, "wb").write(raw)

# An entry whose recorded size understates its data, in both headers.
path = write("understated", [entry(n, files[n], method=zipfile.ZIP_STORED) for n in DBS])
raw = bytearray(open(path, "rb").read())
name = b"cities.sqlite3"
pos = 0
while True:
    pos = raw.find(b"PK\x03\x04", pos)
    if pos < 0:
        break
    if raw[pos + 30:pos + 30 + len(name)] == name:
        struct.pack_into("<I", raw, pos + 22, 100)
    pos += 4
pos = 0
while True:
    pos = raw.find(b"PK\x01\x02", pos)
    if pos < 0:
        break
    if raw[pos + 46:pos + 46 + len(name)] == name:
        struct.pack_into("<I", raw, pos + 24, 100)
    pos += 4
open(path, "wb").write(raw)
