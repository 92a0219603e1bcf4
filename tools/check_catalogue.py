#!/usr/bin/env python3
"""Checks the question catalogue source data/catalogue/fragen.txt.

Reads the file in the same block format that build_catalogue reads, checks
every field and the sheet rules the trainer relies on (12 sheets of 16
questions worth 21 points each, questions marked NICHTKURZ on no sheet, the
whole catalogue worth exactly 125 points, no sheet holding both questions of
a pair listed in paare.txt beside the source), and prints per-sheet counts and
points, the total, the spread of the correct letters and the NICHTKURZ count.

Exit status 0 when every rule holds, 1 otherwise.

Usage: check_catalogue.py [path/to/fragen.txt]
"""

import os
import re
import sys
from collections import Counter

KEYS = ["FRNR", "BEREICH", "PUNKTE", "BOGEN", "NICHTKURZ", "RICHTIG",
        "FRAGE", "A", "B", "C", "D"]
AREAS = [
    "Binnenschifffahrtsfunk",
    "Funkeinrichtungen und Schiffsfunkstellen",
    "Verkehrskreise",
    "Sprechfunk",
    "Betriebsverfahren und Rangfolgen",
]
LETTERS = "ABCD"
SHEETS = 12
SHEET_SIZE = 16
SHEET_POINTS = 21
SHEET_PASS_MARK = 17
CATALOGUE_PASS_MARK = 100
MIN_QUESTIONS = 100
NICHTKURZ_RANGE = (8, 12)          # about ten
CATALOGUE_POINTS = 125             # so that the pass mark of 100 is 80 %
LETTER_SHARE_RANGE = (0.20, 0.30)
BEREICH_WIDTH = 200                # character field width in the table
RTF_QUESTIONS_RANGE = (5, 20)      # questions that carry at least one RTF memo
RTF_PREFIX = "{\\rtf"
LONGEST_MARGIN = 1.2               # "clearly longer": at least 20 % longer
LONGEST_SHARE_MAX = 0.15


class Question:
    def __init__(self, line):
        self.line = line
        self.values = {}
        self.frnr = None
        self.points = None
        self.sheets = []
        self.nichtkurz = None
        self.correct = None
        self.broken = False


def rtf_balanced(text):
    """True when the braces of an RTF text are balanced and the first group
    closes exactly at the end of the text."""
    depth = 0
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == "\\":
            i += 2  # an escaped brace or backslash, or the first letter of a control word
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth < 0:
                return False
            if depth == 0 and i != n - 1:
                return False
        i += 1
    return depth == 0


def rtf_plain(text):
    """Rough text content of an RTF memo, enough to compare answers."""
    text = re.sub(r"\{\\fonttbl[^{}]*(\{[^{}]*\}[^{}]*)*\}", "", text)
    text = re.sub(r"\\'([0-9a-fA-F]{2})",
                  lambda m: bytes([int(m.group(1), 16)]).decode("cp1252", "replace"), text)
    text = re.sub(r"\\u(-?\d+)\??", lambda m: chr(int(m.group(1)) % 65536), text)
    text = re.sub(r"\\(line|par)\b ?", " ", text)
    text = re.sub(r"\\[a-z]+-?\d* ?", "", text)
    text = text.replace("{", "").replace("}", "")
    return " ".join(text.split())


def memo_text(value):
    return rtf_plain(value) if value.startswith(RTF_PREFIX) else " ".join(value.split())


def parse(path, errors):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        errors.append(f"{path}: kann nicht gelesen werden: {e.strerror}")
        return []
    if raw.startswith(b"\xef\xbb\xbf"):
        errors.append(f"{path}: beginnt mit einer UTF-8-Bytefolgemarke (BOM)")
        raw = raw[3:]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        errors.append(f"{path}: kein gültiges UTF-8 (Byte {e.start})")
        return []
    if "\r" in text:
        errors.append(f"{path}: enthält Wagenrücklaufzeichen (CR); nur LF als Zeilenende")
        text = text.replace("\r", "")

    questions = []
    current = None
    last_key = None
    for number, line in enumerate(text.split("\n"), start=1):
        where = f"{path}:{number}"
        if line.startswith("#"):
            continue
        if line == "":
            current = None
            last_key = None
            continue
        if line.strip() == "":
            errors.append(f"{where}: Zeile aus Leerzeichen (mehrdeutig: Leerzeile oder Fortsetzung)")
            continue
        if line != line.rstrip():
            errors.append(f"{where}: Leerzeichen am Zeilenende")
        if current is not None and current.broken:
            continue  # the rest of a block whose key order is wrong
        if line[0] in " \t":
            if current is None or last_key is None:
                errors.append(f"{where}: Fortsetzungszeile ohne vorangehenden Schlüssel")
                continue
            current.values[last_key] += "\n" + line.strip()
            continue
        key, sep, value = line.partition(":")
        if not sep:
            errors.append(f"{where}: erwartet 'Schlüssel: Wert', gefunden {line!r}")
            continue
        if current is None:
            current = Question(number)
            questions.append(current)
        expected = KEYS[len(current.values)] if len(current.values) < len(KEYS) else None
        if key != expected:
            errors.append(f"{where}: Schlüssel {key!r} an dieser Stelle, erwartet {expected!r}")
            current.broken = True
            continue
        current.values[key] = value.strip()
        last_key = key
    for q in questions:
        if q.broken:
            continue
        missing = [k for k in KEYS if k not in q.values]
        if missing:
            errors.append(f"{path}:{q.line}: Frage ohne {', '.join(missing)}")
    return [q for q in questions if len(q.values) == len(KEYS)]


def check_fields(path, questions, errors):
    seen = {}
    for q in questions:
        v = q.values
        where = f"{path}:{q.line} (FRNR {v['FRNR']})"
        if re.fullmatch(r"[1-9][0-9]{0,8}", v["FRNR"]):
            q.frnr = int(v["FRNR"])
            if q.frnr in seen:
                errors.append(f"{where}: FRNR doppelt (auch Zeile {seen[q.frnr]})")
            seen[q.frnr] = q.line
        else:
            errors.append(f"{where}: FRNR ist keine positive ganze Zahl")
        if v["BEREICH"] not in AREAS:
            errors.append(f"{where}: unbekannter BEREICH {v['BEREICH']!r}")
        if v["PUNKTE"] in ("1", "2"):
            q.points = int(v["PUNKTE"])
        else:
            errors.append(f"{where}: PUNKTE muss 1 oder 2 sein")
        if v["BOGEN"]:
            parts = [p.strip() for p in v["BOGEN"].split(",")]
            for p in parts:
                if re.fullmatch(r"[1-9][0-9]?", p) and 1 <= int(p) <= SHEETS:
                    q.sheets.append(int(p))
                else:
                    errors.append(f"{where}: Bogennummer {p!r} nicht in 1..{SHEETS}")
            if len(set(q.sheets)) != len(q.sheets):
                errors.append(f"{where}: Bogennummer mehrfach genannt")
        if v["NICHTKURZ"] in ("ja", "nein"):
            q.nichtkurz = v["NICHTKURZ"] == "ja"
        else:
            errors.append(f"{where}: NICHTKURZ muss ja oder nein sein")
        if v["RICHTIG"] in tuple(LETTERS):
            q.correct = v["RICHTIG"]
        else:
            errors.append(f"{where}: RICHTIG muss A, B, C oder D sein")
        if q.nichtkurz and q.sheets:
            errors.append(f"{where}: NICHTKURZ-Frage steht auf Bogen {q.sheets}")
        if q.nichtkurz is False and not q.sheets:
            errors.append(f"{where}: Frage steht auf keinem Bogen")
        try:
            if len(v["BEREICH"].encode("cp1252")) > BEREICH_WIDTH:
                errors.append(f"{where}: BEREICH länger als {BEREICH_WIDTH} Zeichen")
        except UnicodeEncodeError:
            pass  # reported below with the memos
        check_memos(where, v, errors)


def check_memos(where, v, errors):
    kinds = []
    for key in ["BEREICH", "FRAGE", "A", "B", "C", "D"]:
        value = v[key]
        if not value:
            errors.append(f"{where}: {key} ist leer")
            continue
        try:
            value.encode("cp1252")
        except UnicodeEncodeError as e:
            errors.append(f"{where}: {key} enthält {value[e.start]!r}, das in Windows-1252 fehlt")
        if key == "BEREICH":
            continue
        if value.startswith(RTF_PREFIX):
            kinds.append("rtf")
            if not value.startswith("{\\rtf1"):
                errors.append(f"{where}: {key}: RTF muss mit {{\\rtf1 beginnen")
            if any(ord(c) > 127 for c in value):
                errors.append(f"{where}: {key}: RTF enthält Zeichen außerhalb ASCII "
                              "(Umlaute als \\'e4 oder \\u228? schreiben)")
            if "\n" in value:
                errors.append(f"{where}: {key}: RTF über mehrere Zeilen")
            if not rtf_balanced(value):
                errors.append(f"{where}: {key}: RTF-Klammern nicht ausgeglichen")
            if not rtf_plain(value):
                errors.append(f"{where}: {key}: RTF ohne Text")
        else:
            kinds.append("text")
            if RTF_PREFIX in value:
                errors.append(f"{where}: {key}: '{{\\rtf' mitten im Klartext")
    # The letter of the correct answer must not show through the form of the answers.
    if len(kinds) == 5 and len(set(kinds[1:])) > 1:
        errors.append(f"{where}: Antworten teils RTF, teils Klartext")
    answers = [memo_text(v[k]).casefold() for k in LETTERS if v[k]]
    if len(set(answers)) != len(answers):
        errors.append(f"{where}: zwei Antworten sind gleich")


def check_catalogue(questions, errors, warnings):
    if len(questions) < MIN_QUESTIONS:
        errors.append(f"nur {len(questions)} Fragen, mindestens {MIN_QUESTIONS} verlangt")
    valid = [q for q in questions if q.points is not None and q.nichtkurz is not None]
    nk = [q for q in valid if q.nichtkurz]
    if not NICHTKURZ_RANGE[0] <= len(nk) <= NICHTKURZ_RANGE[1]:
        errors.append(f"{len(nk)} NICHTKURZ-Fragen, erwartet {NICHTKURZ_RANGE[0]}..{NICHTKURZ_RANGE[1]}")

    print("Bogen  Fragen  Punkte  2-Pkt  Bereiche 1-5       A-D")
    for s in range(1, SHEETS + 1):
        members = [q for q in valid if s in q.sheets and not q.nichtkurz]
        points = sum(q.points for q in members)
        two = sum(1 for q in members if q.points == 2)
        areas = Counter(q.values["BEREICH"] for q in members)
        letters = Counter(q.correct for q in members)
        print(f"{s:5}  {len(members):6}  {points:6}  {two:5}  "
              + " ".join(f"{areas[a]:2}" for a in AREAS) + "     "
              + " ".join(f"{letters[c]:2}" for c in LETTERS))
        if len(members) != SHEET_SIZE:
            errors.append(f"Bogen {s}: {len(members)} Fragen statt {SHEET_SIZE}")
        if points != SHEET_POINTS:
            errors.append(f"Bogen {s}: {points} Punkte statt {SHEET_POINTS}")
        if len(areas) < len(AREAS):
            warnings.append(f"Bogen {s}: nicht alle fünf Bereiche vertreten")

    whole = [q for q in valid if not q.nichtkurz]
    total = sum(q.points for q in whole)
    print()
    print(f"Fragen gesamt: {len(questions)}, davon NICHTKURZ: {len(nk)}, "
          f"im Gesamtkatalog: {len(whole)}")
    print(f"Punkte Gesamtkatalog: {total} (Bestehensgrenze {CATALOGUE_PASS_MARK} = "
          f"{100.0 * CATALOGUE_PASS_MARK / total if total else 0:.1f} %); "
          f"je Bogen {SHEET_POINTS} (Bestehensgrenze {SHEET_PASS_MARK} = "
          f"{100.0 * SHEET_PASS_MARK / SHEET_POINTS:.1f} %)")
    if total != CATALOGUE_POINTS:
        errors.append(f"Gesamtkatalog {total} Punkte, erwartet {CATALOGUE_POINTS}")

    letters = Counter(q.correct for q in questions if q.correct)
    answered = sum(letters.values())
    print("RICHTIG: " + ", ".join(
        f"{c} {letters[c]} ({100.0 * letters[c] / answered if answered else 0:.0f} %)"
        for c in LETTERS))
    for c in LETTERS:
        share = letters[c] / answered if answered else 0
        if not LETTER_SHARE_RANGE[0] <= share <= LETTER_SHARE_RANGE[1]:
            errors.append(f"RICHTIG {c} bei {100 * share:.0f} % der Fragen, erwartet "
                          f"{100 * LETTER_SHARE_RANGE[0]:.0f}..{100 * LETTER_SHARE_RANGE[1]:.0f} %")

    areas = Counter(q.values["BEREICH"] for q in questions)
    print("Bereiche: " + ", ".join(f"{a} {areas[a]}" for a in AREAS))

    rtf_memos = sum(1 for q in questions for k in ["FRAGE"] + list(LETTERS)
                    if q.values[k].startswith(RTF_PREFIX))
    rtf_questions = sum(1 for q in questions
                        if any(q.values[k].startswith(RTF_PREFIX) for k in ["FRAGE"] + list(LETTERS)))
    print(f"RTF-Memos: {rtf_memos} in {rtf_questions} Fragen, "
          f"Klartext-Memos: {5 * len(questions) - rtf_memos}")
    if not RTF_QUESTIONS_RANGE[0] <= rtf_questions <= RTF_QUESTIONS_RANGE[1]:
        errors.append(f"{rtf_questions} Fragen mit RTF-Memo, erwartet "
                      f"{RTF_QUESTIONS_RANGE[0]}..{RTF_QUESTIONS_RANGE[1]}")

    # A correct answer that is regularly the longest one gives itself away;
    # count the questions where it is clearly longer than every other answer.
    longest = 0
    for q in questions:
        if not q.correct:
            continue
        lengths = {c: len(memo_text(q.values[c])) for c in LETTERS}
        others = max(lengths[c] for c in LETTERS if c != q.correct)
        if lengths[q.correct] >= LONGEST_MARGIN * others:
            longest += 1
    share = longest / len(questions) if questions else 0
    print(f"Richtige Antwort deutlich die längste: {longest} von {len(questions)} ({100 * share:.0f} %)")
    if share > LONGEST_SHARE_MAX:
        warnings.append("die richtige Antwort ist zu oft deutlich die längste")


def check_pairs(path, questions, errors):
    """Each line of the pairs table names two questions that no sheet may hold together."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except (OSError, UnicodeDecodeError) as e:
        errors.append(f"{path}: kann nicht gelesen werden: {e}")
        return
    by_number = {q.frnr: q for q in questions if q.frnr is not None}
    count = 0
    for number, line in enumerate(lines, start=1):
        where = f"{path}:{number}"
        parts = line.split("#", 1)[0].split()
        if not parts:
            continue
        if len(parts) != 2 or not all(p.isdigit() for p in parts):
            errors.append(f"{where}: zwei Fragenummern erwartet, gefunden {line.strip()!r}")
            continue
        a, b = (int(p) for p in parts)
        missing = [n for n in (a, b) if n not in by_number]
        if a == b or missing:
            errors.append(f"{where}: Paar {a} {b} ungültig"
                          + (f" (Frage {', '.join(map(str, missing))} fehlt)" if missing else ""))
            continue
        count += 1
        qa, qb = by_number[a], by_number[b]
        if qa.nichtkurz or qb.nichtkurz:
            continue
        for s in sorted(set(qa.sheets) & set(qb.sheets)):
            errors.append(f"{where}: Bogen {s} enthält beide Fragen des Paares {a} und {b}")
    print(f"Fragenpaare: {count}")


def main(argv):
    if len(argv) > 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[1] if len(argv) == 2 else os.path.join(here, "..", "data", "catalogue", "fragen.txt")
    path = os.path.normpath(path)
    errors = []
    warnings = []
    questions = parse(path, errors)
    check_fields(path, questions, errors)
    if questions:
        check_catalogue(questions, errors, warnings)
        check_pairs(os.path.join(os.path.dirname(path), "paare.txt"), questions, errors)
    for w in warnings:
        print(f"Warnung: {w}")
    for e in errors:
        print(f"Fehler: {e}", file=sys.stderr)
    if errors:
        print(f"{len(errors)} Fehler.", file=sys.stderr)
        return 1
    print("Katalog in Ordnung.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
