#!/usr/bin/env python3
"""What the command-line tests ask of the host's own tools: Python's json module reads
quarvel-calc's JSON, and the C compiler compiles its snippets.

    host_checks.py CHECK [C-COMPILER]     one request on stdin, its answer on stdout
    host_checks.py connect PORT C-COMPILER

The second form serves the Windows test programs. Under Wine they can start a host program but
cannot read its output, so they listen on 127.0.0.1:PORT and this script connects back; each
request is then the check's name on a line, the request's length on a line and the request,
and each answer its length on a line and the answer, until the test program closes the
connection.

The checks, each request a list of items given as their length on a line and then their bytes:
    verdicts  texts; for each a line: "object" or "value" when the text is one JSON value in
              strict UTF-8 (NaN and Infinity refused, every string, member names too, encodable
              without a lone surrogate), "invalid" otherwise
    members   pairs of items, a member's name and a line of JSON; for each the value of the
              line's string member in UTF-8, as its length on a line and its bytes, or "-" on a
              line when the line is not valid UTF-8, not valid JSON or has no such member
    compiles  one item, C source; "yes" when it compiles as C11 with warnings as errors
    object    one item, C source compiled to an object file (-c) as C11, warnings as errors;
              "yes" or "no" on a line, then the compiler's messages
    csv       one item, text; its records as Python's csv module reads them in strict mode,
              each field ended by US (0x1f) and each record's last by RS (0x1e), or "invalid"
              when the module refuses it or a line ends otherwise than in CR LF
"""
import csv
import io
import json
import os
import socket
import subprocess
import sys
import tempfile


def items(data):
    at = 0
    while at < len(data):
        newline = data.index(b"\n", at)
        end = newline + 1 + int(data[at:newline])
        yield data[newline + 1:end]
        at = end


def refuse(name):
    raise ValueError(name)


def check_strings(value):
    if isinstance(value, str):
        value.encode("utf-8")
    elif isinstance(value, list):
        for item in value:
            check_strings(item)
    elif isinstance(value, dict):
        for name, item in value.items():
            check_strings(name)
            check_strings(item)


def verdict(text):
    try:
        value = json.loads(text.decode("utf-8"), parse_constant=refuse)
        check_strings(value)
        return "object" if isinstance(value, dict) else "value"
    except Exception:
        return "invalid"


def verdicts(data, compiler):
    return "".join(verdict(text) + "\n" for text in items(data)).encode()


def members(data, compiler):
    answer = b""
    pieces = list(items(data))
    for key, line in zip(pieces[0::2], pieces[1::2]):
        # Decoding as UTF-8 rejects invalid bytes and surrogates; json.loads rejects raw
        # control characters in strings; encoding the value rejects a lone surrogate written
        # as an escape.
        try:
            value = json.loads(line.decode("utf-8"))[key.decode()].encode("utf-8")
            answer += b"%d\n" % len(value) + value
        except Exception:
            answer += b"-\n"
    return answer


def compiles(data, compiler):
    (source,) = items(data)
    run = subprocess.run(
        [compiler, "-x", "c", "-std=c11", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", "-"],
        input=source, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return b"yes\n" if run.returncode == 0 else b"no\n"


def object_file(data, compiler):
    (source,) = items(data)
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run(
            [compiler, "-x", "c", "-std=c11", "-Wall", "-Wextra", "-Werror", "-c", "-",
             "-o", os.path.join(folder, "uart.o")],
            input=source, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        built = run.returncode == 0 and os.path.exists(os.path.join(folder, "uart.o"))
    return (b"yes\n" if built else b"no\n") + run.stderr


def csv_records(data, compiler):
    (text,) = items(data)
    try:
        text = text.decode("utf-8")
        bare = text.replace("\r\n", "")
        if "\r" in bare or "\n" in bare or not text.endswith("\r\n"):
            raise ValueError("a line break that is not CR LF")
        rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
        return "".join("\x1f".join(row) + "\x1e" for row in rows).encode()
    except Exception:
        return b"invalid"


CHECKS = {"verdicts": verdicts, "members": members, "compiles": compiles,
          "object": object_file, "csv": csv_records}


def read_line(stream):
    line = stream.readline()
    if not line.endswith(b"\n"):
        raise EOFError
    return line[:-1]


def serve(port, compiler):
    with socket.create_connection(("127.0.0.1", port)) as connection:
        stream = connection.makefile("rwb")
        while True:
            try:
                check = CHECKS[read_line(stream).decode()]
            except EOFError:
                return
            request = stream.read(int(read_line(stream)))
            answer = check(request, compiler)
            stream.write(b"%d\n" % len(answer) + answer)
            stream.flush()


def main():
    if sys.argv[1] == "connect":
        serve(int(sys.argv[2]), sys.argv[3])
    else:
        compiler = sys.argv[2] if len(sys.argv) > 2 else None
        sys.stdout.buffer.write(CHECKS[sys.argv[1]](sys.stdin.buffer.read(), compiler))


if __name__ == "__main__":
    main()
