"""The targets a CMake file defines and the libraries it links.

Enough of CMake's language to follow a folder's own files: commands over
several lines, quoted and bracket arguments, comments, variables set with
set() and list(APPEND), and foreach() loops, whose bodies are followed once
per item. Every branch of an if() is followed, so a link made only on some
machines still counts.
"""
import dataclasses
import re


@dataclasses.dataclass(frozen=True)
class Argument:
    text: str
    line: int
    quoted: bool


@dataclasses.dataclass(frozen=True)
class Command:
    name: str
    line: int
    arguments: tuple


class CMakeSyntaxError(Exception):
    pass


IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
BRACKET_OPEN = re.compile(r"\[(=*)\[")


class _Lexer:
    def __init__(self, text):
        self.text = text
        self.at = 0
        self.line = 1

    def _advance(self, count):
        self.line += self.text.count("\n", self.at, self.at + count)
        self.at += count

    def _peek(self, offset=0):
        at = self.at + offset
        return self.text[at] if at < len(self.text) else ""

    def _bracket(self):
        """The content of a bracket argument or comment at the cursor, or None
        when none starts there."""
        match = BRACKET_OPEN.match(self.text, self.at)
        if not match:
            return None
        close = "]" + match.group(1) + "]"
        end = self.text.find(close, match.end())
        if end < 0:
            raise CMakeSyntaxError(f"line {self.line}: a bracket that is never closed")
        content = self.text[match.end():end]
        self._advance(end + len(close) - self.at)
        return content.removeprefix("\n")

    def _skip_comment(self):
        self._advance(1)
        if self._bracket() is None:
            end = self.text.find("\n", self.at)
            self._advance((len(self.text) if end < 0 else end) - self.at)

    def _skip_blanks(self):
        while self.at < len(self.text):
            char = self._peek()
            if char.isspace():
                self._advance(1)
            elif char == "#":
                self._skip_comment()
            else:
                return

    def _quoted(self):
        line = self.line
        self._advance(1)
        chars = []
        while True:
            char = self._peek()
            if not char:
                raise CMakeSyntaxError(f"line {line}: a quoted argument that is never closed")
            if char == "\\":
                following = self._peek(1)
                if following == "\n":  # a line continued inside the quotes
                    self._advance(2)
                    continue
                chars.append(char + following)
                self._advance(2)
                continue
            self._advance(1)
            if char == '"':
                return Argument("".join(chars), line, True)
            chars.append(char)

    def _unquoted(self):
        line = self.line
        start = self.at
        while True:
            char = self._peek()
            if not char or char.isspace() or char in '()#"':
                break
            self._advance(2 if char == "\\" else 1)
        return Argument(self.text[start:self.at], line, False)

    def _arguments(self, line):
        arguments = []
        depth = 0
        while True:
            self._skip_blanks()
            char = self._peek()
            if not char:
                raise CMakeSyntaxError(f"line {line}: a command that is never closed")
            if char == ")":
                self._advance(1)
                if depth == 0:
                    return tuple(arguments)
                depth -= 1
                arguments.append(Argument(")", self.line, False))
            elif char == "(":
                self._advance(1)
                depth += 1
                arguments.append(Argument("(", self.line, False))
            elif char == '"':
                arguments.append(self._quoted())
            else:
                bracket_line = self.line
                content = self._bracket()
                if content is not None:
                    arguments.append(Argument(content, bracket_line, True))
                else:
                    arguments.append(self._unquoted())

    def commands(self):
        while True:
            self._skip_blanks()
            if self.at >= len(self.text):
                return
            match = IDENTIFIER.match(self.text, self.at)
            if not match:
                raise CMakeSyntaxError(f"line {self.line}: «{self._peek()}» where a command should start")
            line = self.line
            self._advance(match.end() - self.at)
            while self._peek() in " \t":
                self._advance(1)
            if self._peek() != "(":
                raise CMakeSyntaxError(f"line {line}: {match.group()} without its arguments")
            self._advance(1)
            yield Command(match.group().lower(), line, self._arguments(line))


def read_commands(text):
    """The commands of a CMake file, in order."""
    return list(_Lexer(text).commands())


VARIABLE = re.compile(r"\$\{([A-Za-z0-9_./+-]*)\}")
# Enough expansions for any real nesting, few enough to stop on a cycle.
MAX_EXPANSIONS = 100


def _expand(text, variables):
    for _ in range(MAX_EXPANSIONS):
        expanded = VARIABLE.sub(lambda match: variables.get(match.group(1), ""), text, count=1)
        if expanded == text:
            return text
        text = expanded
    return text


def _expanded(arguments, variables):
    """Arguments with their variables expanded; an unquoted argument whose
    value is a list becomes one argument per item, as in CMake."""
    result = []
    for argument in arguments:
        text = _expand(argument.text, variables)
        if argument.quoted:
            result.append(Argument(text, argument.line, True))
        else:
            result.extend(Argument(item, argument.line, False) for item in text.split(";") if item)
    return result


SET_ENDINGS = frozenset({"CACHE", "PARENT_SCOPE"})


def _set(variables, values):
    name, *items = values
    for index, item in enumerate(items):
        if item in SET_ENDINGS:
            items = items[:index]
            break
    if items:
        variables[name] = ";".join(items)
    else:
        variables.pop(name, None)


def _list(variables, values):
    if len(values) < 2:
        return
    operation, name, *items = values
    current = [item for item in variables.get(name, "").split(";") if item]
    if operation in ("APPEND", "PREPEND"):
        current = current + items if operation == "APPEND" else items + current
    elif operation == "REMOVE_ITEM":
        current = [item for item in current if item not in items]
    else:
        return
    variables[name] = ";".join(current)


def _foreach_items(values, variables):
    """The loop variable and the items of foreach(...)'s arguments."""
    name, *rest = values
    if not rest or rest[0] == "RANGE":
        return name, []
    if rest[0] != "IN":
        return name, rest
    items = []
    mode = None
    for word in rest[1:]:
        if word in ("LISTS", "ITEMS"):
            mode = word
        elif mode == "LISTS":
            items += [item for item in variables.get(word, "").split(";") if item]
        elif mode == "ITEMS":
            items.append(word)
    return name, items


def _loop_body(commands, start):
    """The index of the endforeach() that closes the foreach() at `start`."""
    depth = 0
    for index in range(start, len(commands)):
        if commands[index].name == "foreach":
            depth += 1
        elif commands[index].name == "endforeach":
            depth -= 1
            if depth == 0:
                return index
    raise CMakeSyntaxError(f"line {commands[start].line}: a foreach() that is never closed")


def evaluate(commands, variables=None):
    """The commands as run, with their arguments expanded: (Command) with
    expanded arguments, loops unrolled."""
    variables = {} if variables is None else variables
    index = 0
    while index < len(commands):
        command = commands[index]
        arguments = _expanded(command.arguments, variables)
        values = [argument.text for argument in arguments]
        if command.name == "foreach":
            end = _loop_body(commands, index)
            if values:
                name, items = _foreach_items(values, variables)
                for item in items:
                    variables[name] = item
                    yield from evaluate(commands[index + 1:end], variables)
            index = end + 1
            continue
        if command.name == "set" and values:
            _set(variables, values)
        elif command.name == "list":
            _list(variables, values)
        yield Command(command.name, command.line, tuple(arguments))
        index += 1


# add_library, add_executable and the helpers of Qt, Python and pybind11:
# qt_add_library, qt6_add_plugin, python_add_library, pybind11_add_module...
DEFINES_TARGET = re.compile(r"^(?:[a-z0-9]+_)?add_(?:library|executable|module|plugin)$")
LINK_KEYWORDS = frozenset({"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                           "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"})
# The names inside an item, generator expressions such as
# $<LINK_ONLY:batchcore> included.
LINKED_NAME = re.compile(r"[A-Za-z0-9_.+-]+(?:::[A-Za-z0-9_.+-]+)*")


@dataclasses.dataclass(frozen=True)
class Link:
    """One library a target links: the target (None for link_libraries(),
    which links every target of the folder) and the linked name."""

    line: int
    target: object
    library: str


def defined_targets(commands):
    """The names of the targets these commands build (imported ones, which
    stand for a library from elsewhere, left out)."""
    for command in commands:
        if DEFINES_TARGET.match(command.name) and command.arguments:
            if not any(argument.text == "IMPORTED" for argument in command.arguments):
                yield command.arguments[0].text


def links(commands):
    for command in commands:
        if command.name == "target_link_libraries" and command.arguments:
            target, items = command.arguments[0].text, command.arguments[1:]
        elif command.name == "link_libraries":
            target, items = None, command.arguments
        else:
            continue
        for item in items:
            if item.text in LINK_KEYWORDS:
                continue
            for name in LINKED_NAME.findall(item.text):
                yield Link(item.line, target, name)
