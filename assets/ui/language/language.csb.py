# The language chooser: a card with a close button and one button per language in two columns, each
# tagged with the code it selects; tag 0 (first) means "the device's language".
COLUMNS = (190, 490)
TOP_ROW_Y, ROW_STEP = 792, 98

buttons = []
for code in range(0, 14):
    row, column = divmod(code, 2)
    buttons.append({"type": "Sprite", "name": "language", "tag": code, "file": "language/language_btn_%d.png" % code,
                    "position": [COLUMNS[column], TOP_ROW_Y - row * ROW_STEP]})

SCENE = {
    "format": "mv-scene", "version": 1, "designSize": [680, 1024],
    "root": {
        "type": "Node", "name": "root", "size": [680, 1024], "anchor": [0, 0],
        "children": [
            {"type": "Sprite", "name": "bg", "file": "language/language_bg.png", "position": [340, 500]},
            *buttons,
            {"type": "Sprite", "name": "close", "file": "language/language_close.png", "position": [604, 920]},
        ],
    },
}
