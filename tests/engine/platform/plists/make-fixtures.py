#!/usr/bin/env python3
# Writes the property lists the plist reader is checked against, with Python's own writer (plistlib).
import plistlib
from pathlib import Path

here = Path(__file__).resolve().parent

# Keys and strings that are whitespace alone, beside their neighbours "" and padded text; nesting makes the writer
# indent every level, and that indentation must not become values.
whitespace = {
    " ": "space",
    "\t": "tab",
    "\n\t": "line feed and tab",
    "": "empty",
    "strings": [" ", "\t", "\n\t", "\n", "  x  ", ""],
    "nested": {"\t": [{" ": " "}, []], "empty": {}, "n": 3},
}
(here / "whitespace.plist").write_bytes(plistlib.dumps(whitespace, sort_keys=False))
