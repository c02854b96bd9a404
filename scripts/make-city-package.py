#!/usr/bin/env python3
"""Writes a city data package: citydata.zip (three SQLite databases, citydata.json, version.txt)
and, beside it, the same citydata.json and version.txt, as the application bundle carries them.

  make-city-package.py OUT_DIR [--version 1.0.0] [--synthetic COUNTRIES STATES CITIES]

Without --synthetic the package holds a small sample of real places; with it, generated places
with native names in the given numbers (the benchmark's full-size package)."""
import argparse
import hashlib
import json
import os
import random
import sqlite3
import tempfile
import zipfile

SAMPLE = [
    # country, native, [(state, native, [(city, native, lat, lon)])]
    ("China", "中国", [
        ("Guangdong", "广东省", [("Shenzhen", "深圳", "22.54554", "114.06830"),
                               ("Guangzhou", "广州", "23.12911", "113.26436")]),
        ("Beijing", "北京市", [("Beijing", "北京", "39.90420", "116.40740")]),
    ]),
    ("Germany", "Deutschland", [
        ("Bavaria", "Bayern", [("Munich", "München", "48.13743", "11.57549"),
                               ("Nuremberg", "Nürnberg", "49.45203", "11.07675")]),
        ("Berlin", "", [("Berlin", "", "52.52437", "13.41053")]),
    ]),
    ("United States", "", [
        ("California", "", [("San Francisco", "", "37.77493", "-122.41942"),
                            ("Los Angeles", "", "34.05223", "-118.24368")]),
        ("New York", "", [("New York City", "", "40.71427", "-74.00597")]),
    ]),
    ("Japan", "日本", [
        ("Tokyo", "東京都", [("Tokyo", "東京", "35.68950", "139.69171")]),
    ]),
]

SYLLABLES = ["ka", "lo", "mi", "ra", "sen", "tor", "vel", "an", "dor", "el", "fin", "gar", "hal", "is",
             "jun", "kor", "lan", "mar", "nor", "os", "pol", "qui", "ros", "sal", "tan", "ur", "vin", "wes"]
HAN = "山川河海林城州安平江湖阳南北东西金石云龙凤华新天明光"


def synthetic(countries, states, cities):
    rnd = random.Random(415)
    word = lambda n: "".join(rnd.choice(SYLLABLES) for _ in range(n)).capitalize()
    han = lambda n: "".join(rnd.choice(HAN) for _ in range(n))
    data = []
    for c in range(countries):
        data.append([word(3) + " " + str(c), han(2), []])
    for s in range(states):
        data[s % countries][2].append([word(2) + " " + str(s), han(3), []])
    all_states = [st for country in data for st in country[2]]
    for i in range(cities):
        st = all_states[i % len(all_states)]
        st[2].append((word(2) + str(i), han(2) + str(i),
                      "%.5f" % rnd.uniform(-90, 90), "%.5f" % rnd.uniform(-180, 180)))
    return data


def write_databases(folder, places):
    paths = {n: os.path.join(folder, n) for n in ("countries.sqlite3", "states.sqlite3", "cities.sqlite3")}
    for p in paths.values():
        if os.path.exists(p):
            os.remove(p)
    co = sqlite3.connect(paths["countries.sqlite3"])
    st = sqlite3.connect(paths["states.sqlite3"])
    ci = sqlite3.connect(paths["cities.sqlite3"])
    co.execute("CREATE TABLE countries (id INTEGER PRIMARY KEY, name TEXT, native TEXT)")
    st.execute("CREATE TABLE states (id INTEGER PRIMARY KEY, name TEXT, native TEXT, country_id INTEGER)")
    ci.execute("CREATE TABLE cities (id INTEGER PRIMARY KEY, name TEXT, native TEXT, latitude TEXT, "
               "longitude TEXT, state_id INTEGER)")
    sid = 0
    for cid, (cname, cnative, states) in enumerate(places, start=1):
        co.execute("INSERT INTO countries VALUES (?,?,?)", (cid, cname, cnative))
        for sname, snative, cities in states:
            sid += 1
            st.execute("INSERT INTO states VALUES (?,?,?,?)", (sid, sname, snative, cid))
            ci.executemany("INSERT INTO cities (name, native, latitude, longitude, state_id) VALUES (?,?,?,?,?)",
                           [(n, nat, lat, lon, sid) for n, nat, lat, lon in cities])
    # Indexes on the ids the state and country levels look up, as the cloud's packages carry them.
    st.execute("CREATE INDEX states_country ON states(country_id)")
    ci.execute("CREATE INDEX cities_state ON cities(state_id)")
    for db in (co, st, ci):
        db.commit()
        db.close()
    return paths


def manifest_bytes(version, paths):
    files = []
    for name in ("countries.sqlite3", "states.sqlite3", "cities.sqlite3"):
        with open(paths[name], "rb") as f:
            data = f.read()
        files.append({"name": name, "sha256": hashlib.sha256(data).hexdigest(), "size": len(data)})
    doc = {"dataVersion": version, "files": files, "hashAlgorithm": "SHA-256", "schemaVersion": 1}
    return (json.dumps(doc, indent=4, sort_keys=True, ensure_ascii=False) + "\n").encode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--version", default="1.0.0")
    parser.add_argument("--synthetic", nargs=3, type=int, metavar=("COUNTRIES", "STATES", "CITIES"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    places = synthetic(*args.synthetic) if args.synthetic else SAMPLE
    with tempfile.TemporaryDirectory(dir=args.out) as work:
        paths = write_databases(work, places)
        manifest = manifest_bytes(args.version, paths)
        version = (args.version + "\n").encode()
        tmp_zip = os.path.join(work, "citydata.zip")
        with zipfile.ZipFile(tmp_zip, "w", zipfile.ZIP_DEFLATED) as z:
            for name in ("countries.sqlite3", "states.sqlite3", "cities.sqlite3"):
                info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
                info.external_attr = 0o100644 << 16
                info.create_system = 3
                with open(paths[name], "rb") as f:
                    z.writestr(info, f.read(), zipfile.ZIP_DEFLATED)
            for name, data in (("citydata.json", manifest), ("version.txt", version)):
                info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
                info.external_attr = 0o100644 << 16
                info.create_system = 3
                z.writestr(info, data, zipfile.ZIP_DEFLATED)
        os.replace(tmp_zip, os.path.join(args.out, "citydata.zip"))
    for name, data in (("citydata.json", manifest), ("version.txt", version)):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
