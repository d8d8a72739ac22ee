#!/usr/bin/python3
"""quarvel-calc cdv and baud of two builds on the web page's agreement cases: stdout and the exit
status must be the same to the byte. Warnings about texts not read whole go to stderr, which is
left out of the comparison.

    tools/compare_cli_answers.py OLD NEW      (two quarvel-calc programs)

The cases are the 560 of tests/web/test_agreement.py with its fixed seed (QUARVEL_WEB_SEED picks
another), drawn by the test's own functions.
"""

import os
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))

CLI_PRESCALERS = ("x1", "x8", "x16", "x32", "mmcrh")


def agreement_cases():
    source = (Path(__file__).resolve().parent.parent / "tests" / "web" / "test_agreement.py")
    text = source.read_text()
    body = text.split("class AgreementTest")[0]
    body = body[body.index("SEED ="):]
    names = {"os": os, "random": random, "sys": sys}
    exec(body, names)  # the constants and the functions that draw the cases
    seed = names["SEED"]
    rng = random.Random(seed)
    return ([names["random_case"](rng, typeable=True) for _ in range(names["KEYBOARD_CASES"])] +
            [names["random_case"](rng, typeable=False) for _ in range(names["SCRIPTED_CASES"])])


def run(program, arguments):
    done = subprocess.run([program, *arguments], capture_output=True, timeout=30)
    return done.returncode, done.stdout


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    old, new = sys.argv[1:]
    compared = differing = 0
    for case in agreement_cases():
        prescaler = CLI_PRESCALERS[case["prescaler"]]
        for arguments in (
                ["cdv", f"--clock={case['clock']}", f"--baud-index={case['baudIndex']}",
                 f"--baud={case['baud']}", f"--prescaler={prescaler}", f"--mmcrh={case['mmcrh']}",
                 f"--source={case['source']}"],
                ["baud", f"--clock={case['clock']}", f"--cdv={case['cdvText']}",
                 f"--prescaler={prescaler}", f"--mmcrh={case['mmcrh']}"]):
            compared += 1
            if run(old, arguments) != run(new, arguments):
                differing += 1
                print("differs:", arguments)
    print(f"{compared} command lines, {differing} with a different stdout or exit status")
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
