#!/usr/bin/env python3
"""The layer and glossary checks catch what they promise: each case plants one fault in a copy
of the tree (or in a small fixture tree) and runs the check on it with --root.

  checks_test.py LayerCheckTree LayerCheckFixture GlossaryCheck   (unittest's own arguments)
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK_LAYERS = ROOT / "scripts" / "check-layers"
GLOSSARY = ROOT / "scripts" / "glossary"


def run(script, root, *args):
    r = subprocess.run([sys.executable, str(script), "--root", str(root), *args],
                       capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def copy_sources(dest, folders):
    """engine/, game/ and app/ as the layer check reads them: CMake files and C++ sources."""
    keep = {".h", ".cpp", ".txt"}
    for name in folders:
        shutil.copytree(ROOT / name, dest / name,
                        ignore=lambda d, names: [n for n in names if "." in n and
                                                 pathlib.Path(n).suffix not in keep])


def append(path, text):
    with open(path, "a", encoding="utf-8") as f:
        f.write(text)
    return path.read_text(encoding="utf-8").count("\n")  # the planted line's number


class TempTree(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="loomchecks-")
        self.root = pathlib.Path(self._tmp.name)

    def tearDown(self):
        self._tmp.cleanup()


class LayerCheckTree(TempTree):
    """Faults planted in a copy of the real engine/, game/ and app/."""

    def setUp(self):
        super().setUp()
        copy_sources(self.root, ["engine", "game", "app"])

    def test_engine_may_not_include_a_game_header_in_either_form(self):
        game_header = sorted(p.relative_to(self.root).as_posix()
                             for p in (self.root / "game").rglob("*.h"))[0]
        target = self.root / "engine" / "core" / "Log.cpp"
        original = target.read_text()
        for form in (f'"{game_header}"', f"<{game_header}>"):
            with self.subTest(form=form):
                target.write_text(original)
                line = append(target, f"#include {form}\n")
                code, out = run(CHECK_LAYERS, self.root, "--no-compile")
                self.assertEqual(code, 1, out)
                self.assertIn(f"engine/core/Log.cpp:{line}: #include {form}: the engine may not "
                              "include game/ headers", out)

    def test_system_headers_in_angle_brackets_are_not_ours(self):
        append(self.root / "engine" / "core" / "Log.cpp", "#include <vector>\n#include <SDL.h>\n")
        code, out = run(CHECK_LAYERS, self.root, "--no-compile")
        self.assertNotIn("Log.cpp", out)


# A fixture tree: an engine library passed on publicly, one linked only privately, two game
# layers, the game as an interface target over them, and a program on the game.
FIXTURE = {
    "engine/base/CMakeLists.txt": "loom_library(engine_base)\n",
    "engine/base/Base.h": "#pragma once\n",
    "engine/base/Base.cpp": '#include "engine/base/Base.h"\n#include <vector>\n',
    "engine/hidden/CMakeLists.txt": "loom_library(engine_hidden)\n",
    "engine/hidden/Hidden.h": "#pragma once\n",
    "engine/hidden/Hidden.cpp": '#include "Hidden.h"\n',
    "game/CMakeLists.txt": textwrap.dedent("""\
        add_library(game INTERFACE)  # the layers below
        target_link_libraries(game INTERFACE game_high)
        loom_add_subfolders()
        """),
    "game/low/CMakeLists.txt": textwrap.dedent("""\
        loom_library(game_low)
        target_link_libraries(game_low
          PUBLIC engine_base
          PRIVATE engine_hidden)
        """),
    "game/low/Low.h": '#pragma once\n#include "engine/base/Base.h"\n',
    "game/low/Low.cpp": '#include "game/low/Low.h"\n#include "engine/hidden/Hidden.h"\n',
    "game/high/CMakeLists.txt": "loom_library(game_high)\ntarget_link_libraries(game_high PUBLIC game_low)\n",
    "game/high/High.h": '#pragma once\n#include <game/low/Low.h>\n',
    "game/high/High.cpp": '#include "High.h"\n#include <engine/base/Base.h>\n',
    "app/prog/CMakeLists.txt": "loom_program(prog)\ntarget_link_libraries(prog PRIVATE game)\n",
    "app/prog/main.cpp": '#include <game/high/High.h>\n#include "game/low/Low.h"\n'
                         '#include "engine/base/Base.h"\n',
}


class LayerCheckFixture(TempTree):
    def setUp(self):
        super().setUp()
        for path, text in FIXTURE.items():
            (self.root / path).parent.mkdir(parents=True, exist_ok=True)
            (self.root / path).write_text(text)

    def test_the_fixture_passes(self):
        # Through the interface target and the public links, every include here is declared.
        code, out = run(CHECK_LAYERS, self.root, "--no-compile")
        self.assertEqual(code, 0, out)

    def test_planted_faults_are_caught(self):
        cases = [
            ("an upward include between two game layers", "game/low/Low.cpp",
             "#include <game/high/High.h>\n",
             "game/high/High.h belongs to game_high (game/high), which game_low does not declare"),
            ("an include through another layer's private link", "game/high/High.cpp",
             '#include "engine/hidden/Hidden.h"\n',
             "engine/hidden/Hidden.h belongs to engine_hidden (engine/hidden), which game_high "
             "reaches only through game_low's PRIVATE link"),
            ("a program through the interface target and a private link", "app/prog/main.cpp",
             "#include <engine/hidden/Hidden.h>\n",
             "which prog reaches only through game_low's PRIVATE link"),
            ("a cycle of links", "game/low/CMakeLists.txt",
             "target_link_libraries(game_low PRIVATE game_high)\n",
             "the libraries depend on each other in a cycle: game_high -> game_low -> game_high"),
        ]
        pristine = {p: (self.root / p).read_text() for p in FIXTURE}
        for what, path, plant, expected in cases:
            with self.subTest(what):
                for p, text in pristine.items():
                    (self.root / p).write_text(text)
                line = append(self.root / path, plant)
                code, out = run(CHECK_LAYERS, self.root, "--no-compile")
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                if path.endswith(".cpp"):
                    self.assertIn(f"{path}:{line}: #include ", out)

    def test_declaring_the_private_library_clears_it(self):
        append(self.root / "game/high/High.cpp", '#include "engine/hidden/Hidden.h"\n')
        append(self.root / "game/high/CMakeLists.txt",
               "target_link_libraries(game_high PRIVATE engine_hidden)\n")
        code, out = run(CHECK_LAYERS, self.root, "--no-compile")
        self.assertEqual(code, 0, out)


class GlossaryCheck(TempTree):
    """Forbidden names planted in a copy of the engine's headers and docs/engine.md."""

    def setUp(self):
        super().setUp()
        for header in (ROOT / "engine").glob("*/*.h"):
            dest = self.root / header.relative_to(ROOT)
            dest.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(header, dest)
        for name in ("docs/engine.md", "scripts/forbidden-names.txt"):
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(ROOT / name, self.root / name)
        lines = (ROOT / "scripts/forbidden-names.txt").read_text().splitlines()
        self.banned = next(l.strip() for l in lines if l.strip() and not l.startswith("#"))

    def test_the_copy_passes(self):
        code, out = run(GLOSSARY, self.root, "--check")
        self.assertEqual(code, 0, out)

    def test_a_forbidden_name_fails_even_once_the_glossary_is_regenerated(self):
        b = self.banned
        cases = [
            ("a free function", f"void {b}();", True),
            ("a public member", f"class Planted {{\n public:\n  void {b}(int x);\n}};", True),
            ("a class", f"class {b} {{\n public:\n  int x = 0;\n}};", True),
            ("an enum value", f"enum class Planted {{ Plain, {b} }};", True),
            ("a nested class's scope", f"struct Outer {{\n  struct {b} {{\n    int x = 0;\n  }};\n}};",
             True),
            ("a longer name that contains it", f"void {b}Twice();", False),
            ("a private member", f"class Planted {{\n  void {b}();\n\n public:\n  int x = 0;\n}};",
             False),
        ]
        header = self.root / "engine" / "core" / "Log.h"
        original = header.read_text()
        doc = (self.root / "docs/engine.md").read_text()
        for what, decl, flagged in cases:
            with self.subTest(what):
                header.write_text(original + f"\nnamespace engine {{\n{decl}\n}}  // namespace engine\n")
                (self.root / "docs/engine.md").write_text(doc)
                regen, regen_out = run(GLOSSARY, self.root)
                code, out = run(GLOSSARY, self.root, "--check")
                message = f"engine/core/Log.h: `{b}` is on the forbidden list"
                if flagged:
                    self.assertEqual((regen, code), (1, 1), regen_out + out)
                    self.assertIn(message, out)
                    self.assertIn(message, regen_out)
                else:
                    self.assertEqual((regen, code), (0, 0), regen_out + out)


if __name__ == "__main__":
    unittest.main()
