#!/usr/bin/env python3
"""Fails when an #include in the program's folders climbs a layer without a declared exception.

Layers, lowest first: math <- core and net <- motion <- behaviour <- planning. A file may include
headers of its own folder and of the folders below it. The exceptions below are the calls against
the grain that cmake/AgentTargets.cmake declares; keep the two lists the same.

variant/ holds the variant program's replacements of whole classes. The variant build sees every
folder, so only this check keeps its layers: each file there stands in for the shared file of the
same name and is held to that file's layer and exceptions; a file that replaces nothing is
reported, as its layer is unknown.

Usage: check_layers.py [repository root]   (default: the folder above this script)
Exit status 0 when clean, 1 with one line per crossing otherwise.
"""

import fnmatch
import os
import re
import sys

# Folder -> folders its files may include from. net is the socket layer beside core: core uses
# it, it uses nothing of the soccer code.
ALLOWED = {
    "math": {"math"},
    "net": {"math", "net"},
    "core": {"math", "net", "core"},
    "motion": {"math", "net", "core", "motion"},
    "behaviour": {"math", "net", "core", "motion", "behaviour"},
    "planning": {"math", "net", "core", "motion", "behaviour", "planning", "pfavoidance"},
}
FOLDERS = list(ALLOWED)
VARIANT = "variant"

# The potential field is a small library of its own inside planning/ (math and core only), so
# its files are checked as a unit of their own.
PFAVOIDANCE = "pfavoidance"
PFAVOIDANCE_FILES = {"planning/PFAvoidance.h", "planning/PFAvoidance.cpp"}
ALLOWED_PFAVOIDANCE = {"math", "core", PFAVOIDANCE}

LAYER_TEXT = "math <- core, net <- motion <- behaviour <- planning"

# (including file pattern, included header pattern, why). The only calls against the grain.
EXCEPTIONS = [
    ("core/ModelSensorInterface.cpp", "MotionInterface.h",
     "the sensing step beams through the motion dispatcher"),
    ("core/ModelSensorInterface.cpp", "TeamStrategy.h",
     "the sensing step asks the formation for the beam poses"),
    ("core/Main.cpp", "*", "the entry builds every object"),
    ("behaviour/*", "PFAvoidance.h", "MoveToBall uses the potential field"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def unit_of(rel):
    """The layer a repository-relative path belongs to, or None outside the program's folders."""
    if rel in PFAVOIDANCE_FILES:
        return PFAVOIDANCE
    top = rel.split("/", 1)[0]
    return top if top in ALLOWED else None


def allowed_for(unit):
    return ALLOWED_PFAVOIDANCE if unit == PFAVOIDANCE else ALLOWED[unit]


def layer_name(unit):
    return "planning (potential field)" if unit == PFAVOIDANCE else unit


def excepted(rel, header):
    base = os.path.basename(header)
    for file_pattern, header_pattern, _ in EXCEPTIONS:
        if fnmatch.fnmatchcase(rel, file_pattern) and fnmatch.fnmatchcase(base, header_pattern):
            return True
    return False


def program_files(root):
    for folder in FOLDERS + [VARIANT]:
        base = os.path.join(root, folder)
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(dirpath, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/")


def is_variant(rel):
    return rel.split("/", 1)[0] == VARIANT


def stand_ins(files):
    """variant/ file -> the shared file of the same name it replaces (None when there is none)."""
    shared = {}
    for rel in files:
        if not is_variant(rel):
            shared.setdefault(os.path.basename(rel), rel)
    return {rel: shared.get(os.path.basename(rel)) for rel in files if is_variant(rel)}


def header_index(root, files):
    """Header file name -> repository-relative paths; the include path is flat by name. A variant
    header shares its name with the header it replaces and is not listed."""
    index = {}
    for rel in files:
        if rel.endswith((".h", ".hpp")) and not is_variant(rel):
            index.setdefault(os.path.basename(rel), []).append(rel)
    return index


def resolve(root, rel, header, index):
    """Repository-relative path of an included project header, or None for anything else."""
    beside = os.path.normpath(os.path.join(os.path.dirname(rel), header)).replace(os.sep, "/")
    if not beside.startswith("../") and os.path.isfile(os.path.join(root, beside)):
        return beside
    found = index.get(os.path.basename(header), [])
    if len(found) == 1:
        return found[0]
    return None


def check(root):
    """Returns the list of crossing messages for the tree at root."""
    files = list(program_files(root))
    index = header_index(root, files)
    replaces = stand_ins(files)
    problems = []
    for name, paths in sorted(index.items()):
        if len(paths) > 1:
            problems.append("%s: header name used twice, the flat include path cannot tell them "
                            "apart" % ", ".join(paths))
    for rel, shared in sorted(replaces.items()):
        if shared is None:
            problems.append("%s: replaces no shared file of the same name, so its layer is "
                            "unknown" % rel)
    for rel in files:
        # A variant file is checked as the shared file it replaces.
        as_rel = replaces.get(rel, rel)
        if as_rel is None:
            continue
        unit = unit_of(as_rel)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(2)
                target = resolve(root, rel, header, index)
                if target is None:
                    continue
                target_as = replaces.get(target, target)
                target_unit = unit_of(target_as) if target_as is not None else None
                if target_unit is None or target_unit in allowed_for(unit):
                    continue
                if excepted(as_rel, header):
                    continue
                problems.append(
                    '%s:%d: includes "%s" from %s: %s may not include %s (layers: %s; a call '
                    "against the grain must be declared in cmake/AgentTargets.cmake and "
                    "tools/check_layers.py)"
                    % (rel, number, header, target, layer_name(unit), layer_name(target_unit),
                       LAYER_TEXT))
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print("%d include(s) cross a layer" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
