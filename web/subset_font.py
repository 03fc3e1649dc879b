#!/usr/bin/python3
"""Makes a face the page brings: a Liberation face cut down to the characters of Windows-1252,
the only ones the program's texts hold, or to those of a file of hexadecimal code points (one a
line) for a face that draws only known texts, as WOFF 2, and renamed, as the SIL Open Font License
asks of a modified font whose name is reserved.
  subset_font.py SOURCE.ttf OUTPUT.woff2 FAMILY [CHARACTERS-FILE]
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Windows-1252: ASCII and Latin-1, and the signs it has at 0x80 to 0x9F.
WINDOWS_1252 = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x017E, 0x0178}


def main(source, output, family, characters=None):
    logging.getLogger('fontTools').setLevel(logging.ERROR)  # tables it drops, such as a tool's time stamp
    font = TTFont(source)
    options = subset.Options()
    options.flavor = 'woff2'
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    if characters is None:
        unicodes = WINDOWS_1252
    else:
        with open(characters, encoding='ascii') as f:
            unicodes = {int(line, 16) for line in f if line.strip()}
        if not unicodes <= WINDOWS_1252:
            sys.exit(f'{characters}: Zeichen außerhalb von Windows-1252')
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    # The family's names, also as one word in the PostScript name: "Liberation" is reserved for the
    # unmodified fonts.
    # The copyright and trademark notices stay as they are.
    old_family = font['name'].getDebugName(1)
    for record in font['name'].names:
        if record.nameID in (1, 3, 4, 6, 16, 18, 21):
            record.string = record.toUnicode().replace(old_family, family).replace(
                old_family.replace(' ', ''), family.replace(' ', ''))
    font.flavor = 'woff2'
    font.save(output)


if __name__ == '__main__':
    if len(sys.argv) not in (4, 5):
        sys.exit('Aufruf: subset_font.py QUELLE.ttf AUSGABE.woff2 FAMILIE [ZEICHEN-DATEI]')
    main(*sys.argv[1:])
