#!/usr/bin/python3
"""Which layouts of a custom-controller configuration a runner gets, worked out
independently of the server: prints the chosen layout indices, one line,
separated by spaces.

usage: layout_oracle.py CONFIG DEVICE_KIND USER_NAME SCENE_NUMBER SCENE_NAME
"""
import fnmatch
import re
import sys
import xml.etree.ElementTree as ElementTree

TOKEN = re.compile(r'((?:\d+(?:-\d+)?)|(?:"(?:[\w~`!@#$%^&*()\-+={}\[\]?/:;\'<>,.| ]|\\\\|\\"\\\*)+"))')
INT_MAX = 2**31 - 1


def to_int(text):
    text = text.strip()
    if re.fullmatch(r'[+-]?\d+', text) is None:
        return 0
    value = int(text)
    return value if -2**31 <= value <= INT_MAX else 0


def scene_named(scenes, number, name):
    for token in TOKEN.findall(scenes):
        if not token.startswith('"'):
            numbers = [int(n) for n in re.findall(r'\d+', token)]
            last_ok = numbers[-1] <= INT_MAX
            if len(numbers) == 2 and last_ok:
                if numbers[0] <= number < numbers[1]:
                    return True
            elif last_ok and numbers[0] == number:
                return True
            continue
        if fnmatch.fnmatchcase(name, token[1:-1]):
            return True
    return False


def first_element_attributes(text):
    # The start tag alone: children may be cut off by a one-line layout's rules.
    match = re.search(r'<Layout\b[^>]*?/?>', text)
    if match is None:
        return {}
    tag = match.group(0)
    if not tag.endswith('/>'):
        tag = tag[:-1] + '/>'
    try:
        return ElementTree.fromstring(tag).attrib
    except ElementTree.ParseError:
        return {}


def matches(layout, kind, user, number, name):
    attributes = first_element_attributes(layout)
    for_user = to_int(attributes.get('allUsers', '0')) != 0 or user in attributes.get('users', '\0').split(',')
    device = {0: 'desktop', 1: 'phone', 2: 'tablet'}.get(kind)
    for_device = device is not None and to_int(attributes.get(device, '0')) != 0
    for_scene = to_int(attributes.get('allScenes', '0')) != 0 or (
        'scenes' in attributes and scene_named(attributes['scenes'], number, name))
    return for_user and for_device and for_scene, to_int(attributes.get('orientation', '0'))


def select(lines, kind, user, number, name):
    at = next((i for i, line in enumerate(lines) if '<Layouts>' in line or '<Layouts/>' in line), None)
    if at is None or '<Layouts/>' in lines[at]:
        return []
    chosen, index, first, second = [], 0, False, False
    i = at + 1
    while i < len(lines):
        line = lines[i]
        i += 1
        if '</Layouts>' in line:
            break
        if re.search(r'<Layout .*/>', line):
            layout = line
        elif '<Layout ' in line:
            layout = line
            while '</Layout>' not in layout.splitlines()[-1] and i < len(lines):
                layout += lines[i]
                i += 1
        else:
            continue
        taken, orientation = matches(layout, kind, user, number, name)
        if taken:
            chosen.append(index)
            first = first or orientation in (0, 1)
            second = second or orientation in (0, 2)
            if kind == 0 or (first and second):
                break
        index += 1
    return chosen


def main():
    path, kind, user, number, name = sys.argv[1:6]
    with open(path, encoding='utf-8') as config:
        lines = config.readlines()
    print(' '.join(str(i) for i in select(lines, int(kind), user, int(number), name)))


if __name__ == '__main__':
    main()
