"""The synthetic FAQ the benchmarks and the site comparison build.

A project made by `tavrik-cli new`, then filled with COUNT questions whose
answers are about 1.5 KB of CR LF text, a heading every 20 questions and one
full-FAQ entry. The same seed gives the same bytes.
"""

import os
import subprocess

CRLF = "\r\n"
WORDS = ("site page answer question folder template upload server program list "
         "heading entry project file editor browser content setting link table").split()


def sentence(rng, n):
    return " ".join(rng.choice(WORDS) for _ in range(n)).capitalize() + "."


def answer_text(rng, i):
    lines = []
    while sum(len(l) + 2 for l in lines) < 1400:
        lines.append(sentence(rng, 12))
        if len(lines) % 4 == 0:
            lines.append("")
    if i % 5 == 0:
        lines += ["<ul>", "<li>" + sentence(rng, 5) + "</li>", "<li>" + sentence(rng, 5) + "</li>",
                  "</ul>"]
    return CRLF.join(lines)


def project_file(folder):
    """The project file `new` wrote, whatever the letter case of its name."""
    for name in os.listdir(folder):
        if name.upper() == "TAVRIK.TQA":
            return os.path.join(folder, name)
    raise FileNotFoundError("no project file in " + folder)


def make_project(cli, folder, count, rng):
    subprocess.run([cli, "new", folder], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    faq = os.path.join(folder, "FAQ")
    entries = []
    answers = []
    entries.append(("The whole FAQ on one page", "@MAKEFULLFAQ"))
    for i in range(1, count + 1):
        if (i - 1) % 20 == 0:
            entries.append(("Section %d" % ((i - 1) // 20 + 1), "@Level 2 Heading"))
        ref = "FAQ%05d" % i if i < 100000 else "FAQ%d" % i
        q = "Question %d: %s" % (i, sentence(rng, 6)[:-1] + "?")
        entries.append((q, ref))
        text = answer_text(rng, i)
        answers.append((ref, q, text))
        with open(os.path.join(faq, ref + ".TXT"), "w", newline="") as f:
            f.write(text + CRLF)
    with open(os.path.join(faq, "Tavrik.TXT"), "w", newline="") as f:
        for d, r in entries:
            f.write(d + CRLF + r + CRLF)
    # The counter is 16 bits wide; a 10,000-question project still fits.
    tqa = project_file(folder)
    with open(tqa, newline="") as f:
        s = f.read()
    s = s.replace("HighFAQNum=2", "HighFAQNum=%d" % (count + 1))
    with open(tqa, "w", newline="") as f:
        f.write(s)
    return answers
