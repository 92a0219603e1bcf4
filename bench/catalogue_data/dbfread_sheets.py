"""The sheet work of the benchmark done with dbfread: for every sheet open the table, filter it
(BOGENn >= 1 and not NICHTKURZ), count the questions and sum their points.

Usage: dbfread_sheets.py <table.dbf> <repetitions>
Prints one line per repetition with the time in milliseconds, then one line "sheet count points" per
sheet of the last repetition."""
import sys
import time

import dbfread


def run(path):
    results = []
    for sheet in range(1, 13):
        table = dbfread.DBF(path, encoding='cp1252')
        field = 'BOGEN%d' % sheet
        count = 0
        points = 0
        for record in table:
            if (record[field] or 0) >= 1 and not record['NICHTKURZ']:
                count += 1
                points += record['PUNKTE'] or 0
        results.append((sheet, count, points))
    return results


def main():
    path, repetitions = sys.argv[1], int(sys.argv[2])
    results = None
    for _ in range(repetitions):
        start = time.perf_counter()
        results = run(path)
        print('ms %.3f' % ((time.perf_counter() - start) * 1000.0))
    for sheet, count, points in results:
        print('sheet %d %d %d' % (sheet, count, points))


if __name__ == '__main__':
    main()
