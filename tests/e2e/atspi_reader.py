"""Reads the game's accessible objects from the accessibility bus (AT-SPI), as a screen reader
sees them, for the end-to-end tests.

A small server: one JSON request per line on standard input, one JSON answer per line on
standard output. The harness starts one beside each game, in the game's environment, so it
talks to that game's private session bus (libatspi keeps one bus connection per process, and
each game has a bus of its own). Nothing is cached: every request asks the game again, so a
poll never sees a stale name or state.

Requests ({"op": ..., ...}):
  windows                the game's top-level windows: index, role, name, states, extents
  walk  window=i         the objects of one top-level window, depth first, each with its path
        [board=false]    (child indexes from the window), role, name, description, text
        [extents=false]  (for objects with a text interface), states and, on request, extents
        [prune=[roles]]  (x, y, width, height on the screen); objects whose role is in prune
                         are listed but not entered; the board's cells only with board=true
  cells                  the 81 cells of the board "Spielfeld": role, name, description, states
  listen types=[...]     starts hearing events of these types ("object:state-changed:focused")
  events                 the events heard since the last request: type, detail1, the source's
                         role and name, and the text the event carries
  tree                   every object of every window of the game, depth first: path (child
                         indexes from the application), role, name, the key binding of its
                         first action (a menu item's shortcut), states, extents
  press  role= name=     runs the first action of the first object with that role and name (a
                         button's click), as a screen reader does where no X events reach
Answers: {"result": ...}; {"error": "..."} when the thing asked for is not there (yet): an object
went away during the reading, the game is not on the bus yet, a window or element is missing, so
the harness asks again; {"fault": "...", "traceback": "..."} for anything else (a fault of the
reader or of the request), which ends the harness's wait at once.
"""

import json
import sys
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

BOARD_NAME = "Spielfeld"
CALL_TIMEOUT_MS = 5000


class Missing(Exception):
    """What was asked for is not there (yet): the game, a window, the board, an object."""


# The errors that mean "not there (yet)": a call on the bus that failed (the object went away, the
# game does not answer yet: GLib.Error) and an object that is missing. (Not every LookupError: a
# KeyError or IndexError is a fault of the reader.)
NOT_YET = (GLib.Error, Missing)


class Reader:
    def __init__(self, pid):
        self.pid = pid
        self.app = None
        self.board_cells = None  # the cells' objects, kept while the board is the same
        self.heard = []
        self.listener = None
        self.hear_fault = None  # an error inside hear(), which the next "events" raises

    def application(self):
        """The game's application object on the bus (found by its process id)."""
        if self.app is not None:
            try:
                if self.app.get_process_id() == self.pid:
                    return self.app
            except GLib.Error:
                pass
            self.app = None
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            try:
                if app.get_process_id() == self.pid:
                    app.set_cache_mask(Atspi.Cache.NONE)
                    self.app = app
                    return app
            except GLib.Error:
                continue
        raise Missing("the game is not on the accessibility bus (yet)")

    @staticmethod
    def states(obj):
        return sorted(Atspi.StateType(s).value_nick for s in obj.get_state_set().get_states())

    @staticmethod
    def extents(obj):
        if "Component" not in obj.get_interfaces():
            return None
        r = Atspi.Component.get_extents(obj, Atspi.CoordType.SCREEN)
        return [r.x, r.y, r.width, r.height]

    @staticmethod
    def text(obj):
        if "Text" not in obj.get_interfaces():
            return None
        return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))

    @staticmethod
    def binding(obj):
        if "Action" not in obj.get_interfaces() or Atspi.Action.get_n_actions(obj) == 0:
            return ""
        return Atspi.Action.get_key_binding(obj, 0) or ""

    def window(self, index):
        app = self.application()
        window = app.get_child_at_index(index) if index < app.get_child_count() else None
        if window is None:
            raise Missing(f"no top-level window {index}")
        return window

    def op_windows(self):
        app = self.application()
        found = []
        for i in range(app.get_child_count()):
            w = app.get_child_at_index(i)
            if w is None:
                continue
            found.append({"index": i, "role": w.get_role_name(), "name": w.get_name(),
                          "states": self.states(w), "extents": self.extents(w)})
        return found

    def op_walk(self, window, board=False, extents=False, prune=()):
        nodes = []

        def visit(obj, path):
            role = obj.get_role_name()
            name = obj.get_name()
            node = {"path": path, "role": role, "name": name,
                    "description": obj.get_description(), "states": self.states(obj)}
            if role in ("text", "paragraph", "document text", "document web", "entry"):
                node["text"] = self.text(obj)
            if "Value" in obj.get_interfaces():  # spin buttons, progress bars, scroll bars
                node["value"] = Atspi.Value.get_current_value(obj)
            labels = [target.get_name() for relation in obj.get_relation_set()
                      if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY
                      for target in (relation.get_target(i) for i in range(relation.get_n_targets()))
                      if target is not None]
            if labels:
                node["labels"] = labels
            if extents:
                node["extents"] = self.extents(obj)
            nodes.append(node)
            if role in prune or (role == "table" and name == BOARD_NAME and not board):
                return
            for i in range(obj.get_child_count()):
                child = obj.get_child_at_index(i)
                if child is not None:
                    visit(child, path + [i])
        visit(self.window(window), [])
        return nodes

    def find_board(self, obj, depth=0):
        if obj.get_role_name() == "table" and obj.get_name() == BOARD_NAME:
            return obj
        if depth >= 4:
            return None
        for i in range(obj.get_child_count()):
            child = obj.get_child_at_index(i)
            found = child is not None and self.find_board(child, depth + 1)
            if found:
                return found
        return None

    def op_cells(self):
        """The board's cells. Their objects are kept from one request to the next (their name,
        description and states are asked afresh); a failed request looks them up again."""
        try:
            if self.board_cells is None:
                board = self.find_board(self.window(0))
                if board is None:
                    raise Missing(f"no table named {BOARD_NAME!r} in the main window")
                cells = [board.get_child_at_index(i) for i in range(board.get_child_count())]
                if None in cells:
                    raise Missing(f"cell {cells.index(None)} of the board went away")
                self.board_cells = [(c, c.get_role_name()) for c in cells]
            return [{"role": role, "name": cell.get_name(), "description": cell.get_description(),
                     "states": self.states(cell)} for cell, role in self.board_cells]
        except Exception:
            self.board_cells = None
            raise

    def op_tree(self):
        nodes = []

        def visit(obj, path):
            nodes.append({"path": path, "role": obj.get_role_name(), "name": obj.get_name() or "",
                          "binding": self.binding(obj), "states": self.states(obj),
                          "extents": self.extents(obj)})
            for i in range(obj.get_child_count()):
                child = obj.get_child_at_index(i)
                if child is not None:
                    visit(child, path + [i])
        app = self.application()
        for i in range(app.get_child_count()):
            window = app.get_child_at_index(i)
            if window is not None:
                visit(window, [i])
        return nodes

    def op_press(self, role, name):
        def find(obj):
            if obj.get_role_name() == role and obj.get_name() == name:
                return obj
            for i in range(obj.get_child_count()):
                child = obj.get_child_at_index(i)
                found = child is not None and find(child)
                if found:
                    return found
            return None
        target = find(self.application())
        if not target:
            raise Missing(f"nothing to press: no {role} {name!r}")
        if "Action" not in target.get_interfaces() or Atspi.Action.get_n_actions(target) == 0:
            raise Missing(f"the {role} {name!r} has no action (yet)")
        return Atspi.Action.do_action(target, 0)

    def hear(self, event):
        try:
            try:
                source = event.source
                role, name, description = ((source.get_role_name(), source.get_name(),
                                            source.get_description()) if source else ("", "", ""))
            except GLib.Error:  # the source went away before it was asked
                role, name, description = "", "", ""
            carried = event.any_data if isinstance(event.any_data, str) else None
            self.heard.append({"type": event.type, "detail1": event.detail1, "role": role,
                               "name": name, "description": description, "text": carried})
        except Exception as error:  # raised by the next "events", not lost in the main loop
            self.hear_fault = self.hear_fault or error

    def op_listen(self, types):
        if self.listener is None:
            self.listener = Atspi.EventListener.new(self.hear)
        for kind in types:
            self.listener.register(kind)
        return True

    def op_events(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        if self.hear_fault is not None:
            fault, self.hear_fault = self.hear_fault, None
            raise fault
        heard, self.heard = self.heard, []
        return heard


def answer(reader, line):
    """The answer to one request line: its result, a "not there yet" error, or a fault."""
    try:
        request = json.loads(line)
        op = getattr(reader, "op_" + request.pop("op"))
        return {"result": op(**request)}
    except NOT_YET as error:
        return {"error": f"{type(error).__name__}: {error}"}
    except Exception as error:
        return {"fault": f"{type(error).__name__}: {error}", "traceback": traceback.format_exc()}


def main():
    Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
    reader = Reader(int(sys.argv[1]))
    for line in sys.stdin:
        sys.stdout.write(json.dumps(answer(reader, line)) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
