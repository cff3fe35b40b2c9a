#!/usr/bin/env python3
"""The layer check over small made-up trees: each crossing is caught, each declared exception and
each downward include passes. Runs under unittest or pytest."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402

# One header per layer, as the flat include path sees them.
HEADERS = [
    "math/Vector3f.h", "net/TCPSocket.h", "core/WorldModel.h", "core/ModelSensorInterface.h",
    "motion/MotionInterface.h", "behaviour/BehaviourInterface.h", "planning/TeamStrategy.h",
    "planning/RoleAssigner.h", "planning/PFAvoidance.h",
]

# Shared files the variant replaces, and the variant's stand-ins for some of them.
REPLACED = ["core/WorldModel.cpp", "behaviour/MoveToTarget.h", "behaviour/MoveToTarget.cpp",
            "planning/GoaliePlanner.h", "planning/GoaliePlanner.cpp"]
VARIANT_FILES = ["variant/WorldModel.h", "variant/GoaliePlanner.h"]

# (including file, include line, expected crossing text or None when allowed)
CASES = [
    ("math/Geometry.cpp", '#include "WorldModel.h"', "math may not include core"),
    ("net/Socket.cpp", '#include "WorldModel.h"', "net may not include core"),
    ("core/Parser.cpp", '#include "MotionInterface.h"', "core may not include motion"),
    ("core/Parser.cpp", '#include "RoleAssigner.h"', "core may not include planning"),
    ("core/Parser.cpp", '#include "../planning/RoleAssigner.h"', "core may not include planning"),
    ("core/Parser.cpp", "#include <RoleAssigner.h>", "core may not include planning"),
    ("core/Parser.cpp", '  #  include "BehaviourInterface.h"', "core may not include behaviour"),
    ("motion/Walk.h", '#include "BehaviourInterface.h"', "motion may not include behaviour"),
    ("motion/Walk.cpp", '#include "PFAvoidance.h"',
     "motion may not include planning (potential field)"),
    ("behaviour/Shoot.cpp", '#include "TeamStrategy.h"', "behaviour may not include planning"),
    ("planning/PFAvoidance.cpp", '#include "MotionInterface.h"',
     "planning (potential field) may not include motion"),
    ("planning/PFAvoidance.h", '#include "RoleAssigner.h"',
     "planning (potential field) may not include planning"),
    # Declared calls against the grain.
    ("core/ModelSensorInterface.cpp", '#include "MotionInterface.h"', None),
    ("core/ModelSensorInterface.cpp", '#include "TeamStrategy.h"', None),
    ("core/Main.cpp", '#include "RoleAssigner.h"', None),
    ("behaviour/MoveToBall.cpp", '#include "PFAvoidance.h"', None),
    # Downward, sideways within a layer, and outside the program.
    ("core/ServerCommunication.h", '#include "TCPSocket.h"', None),
    ("planning/PFAvoidance.cpp", '#include "WorldModel.h"', None),
    ("planning/Supporter.cpp", '#include "PFAvoidance.h"', None),
    ("planning/Supporter.cpp", '#include "BehaviourInterface.h"', None),
    ("behaviour/Shoot.cpp", '#include "MotionInterface.h"', None),
    ("core/Parser.cpp", "#include <string>", None),
    ("core/Parser.cpp", '#include "NotInTheTree.h"', None),
    ("core/Parser.cpp", '// #include "RoleAssigner.h" is only named in a comment', None),
    # The variant's files keep the layer of the shared file each replaces.
    ("variant/WorldModel.cpp", '#include "MotionInterface.h"', "core may not include motion"),
    ("variant/WorldModel.h", '#include "RoleAssigner.h"', "core may not include planning"),
    ("variant/WorldModel.cpp", '#include "GoaliePlanner.h"', "core may not include planning"),
    ("variant/MoveToTarget.cpp", '#include "TeamStrategy.h"', "behaviour may not include planning"),
    ("variant/MoveToTarget.cpp", '#include "PFAvoidance.h"', None),
    ("variant/MoveToTarget.h", '#include "MotionInterface.h"', None),
    ("variant/WorldModel.cpp", '#include "WorldModel.h"', None),
    ("variant/GoaliePlanner.cpp", '#include "BehaviourInterface.h"', None),
    ("variant/GoaliePlanner.cpp", '#include "RoleAssigner.h"', None),
    # A shared file sees the variant's header as the one it replaces.
    ("behaviour/Shoot.cpp", '#include "GoaliePlanner.h"', "behaviour may not include planning"),
    ("planning/Supporter.cpp", '#include "WorldModel.h"', None),
]


def make_tree(root, extra_file, extra_line):
    for rel in HEADERS + REPLACED + VARIANT_FILES + [extra_file]:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if not os.path.exists(path):
            with open(path, "w") as out:
                out.write("#pragma once\n")
    with open(os.path.join(root, extra_file), "a") as out:
        out.write("\n%s\n" % extra_line)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for including, line, expected in CASES:
            with self.subTest(file=including, line=line):
                with tempfile.TemporaryDirectory() as root:
                    make_tree(root, including, line)
                    problems = check_layers.check(root)
                    if expected is None:
                        self.assertEqual(problems, [])
                    else:
                        self.assertEqual(len(problems), 1, problems)
                        # File and line of the include, then the layers crossed.
                        self.assertTrue(problems[0].startswith(including + ":3: "), problems[0])
                        self.assertIn(expected, problems[0])

    def test_exit_status(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, "core/Parser.cpp", '#include "ModelSensorInterface.h"')
            with contextlib.redirect_stdout(io.StringIO()) as printed:
                self.assertEqual(check_layers.main(["check_layers.py", root]), 0)
            self.assertEqual(printed.getvalue(), "")
            make_tree(root, "core/Parser.cpp", '#include "RoleAssigner.h"')
            with contextlib.redirect_stdout(io.StringIO()) as printed:
                self.assertEqual(check_layers.main(["check_layers.py", root]), 1)
            self.assertIn("core/Parser.cpp:5: ", printed.getvalue())
            self.assertIn("1 include(s) cross a layer", printed.getvalue())

    def test_variant_file_that_replaces_nothing_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, "variant/Extra.cpp", '#include "WorldModel.h"')
            problems = check_layers.check(root)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("variant/Extra.cpp: replaces no shared file", problems[0])

    def test_one_header_name_in_two_folders_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, "motion/WorldModel.h", "")
            problems = check_layers.check(root)
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("core/WorldModel.h, motion/WorldModel.h", problems[0])


if __name__ == "__main__":
    unittest.main()
