#!/usr/bin/env python3
"""Adds and translates texts in the interface translation files without rewriting them.

lupdate rewrites desktop/translations/lang_*.ts as a whole and drops the texts it cannot see
(those of the desk clock module, read through tikoraText), so texts are added here instead, each
edit in place:

  scripts/ts-texts.py missing [--lupdate PATH] [--template FILE]
      Scans the desktop sources with lupdate into a scratch file and lists, per language, the
      texts that have no finished translation. With --template, writes them to FILE as a JSON
      list ready to be filled in for "apply".

  scripts/ts-texts.py apply FILE
      FILE is a JSON list of entries:
        {"context": "PluginWidgetTip", "source": "请启动 %1", "was": "请启动",
         "tr": {"zh_HK": "請啟動 %1", "en": "Please start %1", "de": "Bitte starten Sie %1",
                "ja": "%1 を起動してください", "pt": "Inicie o %1", "es": "Inicie %1", "ko": "%1을(를) 실행하세요"}}
      "was" (optional) renames an existing source text. A message that exists gets its
      translation replaced; one that does not is added at the end of its context (a new context
      goes at the end of the file). The Chinese file takes the source text unless "tr" has "zh".
      A language missing from "tr" keeps what it has (a new message there stays unfinished).
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS_DIR = os.path.join(ROOT, "desktop", "translations")
CODES = ["zh", "zh_HK", "en", "de", "ja", "pt", "es", "ko"]

CONTEXT_RE = re.compile(r"<context>\n    <name>(.*?)</name>\n(.*?)</context>\n", re.S)
MESSAGE_RE = re.compile(
    r"    <message>\n        <source>(.*?)</source>\n        <translation( type=\"unfinished\")?>(.*?)</translation>\n    </message>\n",
    re.S)


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


def unescape(text):
    return (text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            .replace("&apos;", "'").replace("&amp;", "&"))


def ts_path(code):
    return os.path.join(TS_DIR, "lang_%s.ts" % code)


def read_messages(path):
    """{(context, source): (translation, finished)} of a .ts file."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    messages = {}
    for context in CONTEXT_RE.finditer(text):
        name = unescape(context.group(1))
        for message in MESSAGE_RE.finditer(context.group(2)):
            translation = unescape(message.group(3))
            messages[(name, unescape(message.group(1)))] = (translation, not message.group(2) and translation != "")
    return messages


def message_xml(source, translation):
    if translation is None or translation == "":
        return ("    <message>\n        <source>%s</source>\n        <translation type=\"unfinished\"></translation>\n"
                "    </message>\n" % escape(source))
    return ("    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n    </message>\n"
            % (escape(source), escape(translation)))


def apply_entry(text, context, source, was, translation):
    """The file text with one message set; translation None leaves an existing one alone."""
    for match in CONTEXT_RE.finditer(text):
        if unescape(match.group(1)) != context:
            continue
        body = match.group(2)
        for message in MESSAGE_RE.finditer(body):
            found = unescape(message.group(1))
            if found not in (source, was):
                continue
            if translation is None:
                old = unescape(message.group(3)) if not message.group(2) else None
                new = message_xml(source, old)
            else:
                new = message_xml(source, translation)
            body = body[:message.start()] + new + body[message.end():]
            return text[:match.start(2)] + body + text[match.end(2):]
        body += message_xml(source, translation)
        return text[:match.start(2)] + body + text[match.end(2):]
    end = text.rindex("</TS>")
    block = "<context>\n    <name>%s</name>\n%s</context>\n" % (escape(context), message_xml(source, translation))
    return text[:end] + block + text[end:]


def command_apply(args):
    with open(args.file, encoding="utf-8") as f:
        entries = json.load(f)
    for code in CODES:
        path = ts_path(code)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for entry in entries:
            translations = entry.get("tr", {})
            translation = translations.get(code) or None
            if code == "zh" and translation is None:
                translation = entry["source"]
            text = apply_entry(text, entry["context"], entry["source"], entry.get("was"), translation)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    print("applied %d entries to %d files" % (len(entries), len(CODES)))


def find_lupdate(given):
    for candidate in ([given] if given else []) + ["/usr/lib/qt6/bin/lupdate", "lupdate6", "lupdate"]:
        if candidate and (os.path.isfile(candidate) or subprocess.call(
                ["sh", "-c", "command -v %s >/dev/null" % candidate]) == 0):
            return candidate
    sys.exit("lupdate not found; give it with --lupdate")


def command_missing(args):
    with tempfile.TemporaryDirectory() as scratch:
        scan = os.path.join(scratch, "scan.ts")
        subprocess.run([find_lupdate(args.lupdate), "-silent", "-recursive", "-locations", "none",
                        "-source-language", "zh_CN", "desktop", "-ts", scan], cwd=ROOT, check=True)
        texts = read_messages(scan)
    wanted = {}
    for code in CODES[1:]:
        messages = read_messages(ts_path(code))
        missing = [key for key in texts if not messages.get(key, ("", False))[1]]
        for key in missing:
            wanted.setdefault(key, []).append(code)
        print("lang_%s.ts: %d untranslated" % (code, len(missing)))
    for (context, source), codes in sorted(wanted.items()):
        print("  %s / %s  [%s]" % (context, source, " ".join(codes)))
    if args.template:
        entries = [{"context": c, "source": s, "tr": {code: "" for code in CODES[1:]}} for (c, s) in sorted(wanted)]
        with open(args.template, "w", encoding="utf-8") as f:
            json.dump(entries, f, ensure_ascii=False, indent=2)
        print("template with %d entries: %s" % (len(entries), args.template))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    missing = sub.add_parser("missing")
    missing.add_argument("--lupdate")
    missing.add_argument("--template")
    missing.set_defaults(run=command_missing)
    apply = sub.add_parser("apply")
    apply.add_argument("file")
    apply.set_defaults(run=command_apply)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
