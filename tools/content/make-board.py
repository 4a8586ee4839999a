#!/usr/bin/env python3
"""Writes the merge board template and the enemy formations from the member
templates: each board character and each enemy is a copy of a member with
its fighter kind, navigation agent and health bar added. Run from the tree's
root; it rewrites assets/resources/Prefab/Board and Prefab/Battle."""
import copy
import json
import os

RES = "assets/resources"
LAYER_CHARACTER, LAYER_GROUND, LAYER_BOARD, LAYER_ENEMY = 8, 10, 11, 12

# Enemies per formation: (kind, level) in rows of up to four, rising with the level.
FORMATIONS = {
    1: [("melee", 0), ("melee", 0)],
    2: [("melee", 0), ("melee", 0), ("melee", 0)],
    3: [("melee", 0), ("melee", 0), ("range", 0)],
    4: [("melee", 0), ("melee", 0), ("melee", 0), ("range", 0)],
    5: [("melee", 0), ("melee", 0), ("melee", 0), ("melee", 0), ("range", 0)],
    6: [("melee", 1), ("melee", 1), ("range", 0), ("range", 0)],
    7: [("melee", 1), ("melee", 1), ("melee", 1), ("range", 0), ("range", 0)],
    8: [("melee", 1), ("melee", 1), ("melee", 1), ("range", 1), ("range", 1)],
    9: [("melee", 1), ("melee", 1), ("melee", 1), ("melee", 1), ("range", 1), ("range", 1)],
    10: [("melee", 2), ("melee", 1), ("melee", 1), ("melee", 1), ("range", 1), ("range", 1)],
}


def load(path):
    with open(os.path.join(RES, path + ".json")) as f:
        return json.load(f)


def save(path, document):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


MEMBERS = {"melee": load("Prefab/Character/Melee Character"), "range": load("Prefab/Character/Range Character")}


def remap(value, offset):
    if isinstance(value, dict):
        out = {k: remap(v, offset) for k, v in value.items()}
        if "ref" in value and isinstance(value["ref"], int):
            out["ref"] = value["ref"] + offset
        return out
    if isinstance(value, list):
        return [remap(v, offset) for v in value]
    return value


def fighter(kind, offset, parent, position, enemy, active=True):
    """The objects of one fighter: the member's objects renumbered by `offset`."""
    objects = []
    for o in MEMBERS[kind]["objects"]:
        o = remap(copy.deepcopy(o), offset)
        o["id"] += offset
        if "parent" in o:
            o["parent"] += offset
        objects.append(o)
    root = objects[0]
    root["parent"] = parent
    root["name"] = ("Enemy " if enemy else "") + kind.capitalize()
    root["layer"] = LAYER_ENEMY if enemy else LAYER_CHARACTER
    root["active"] = active
    root["transform"] = {"localPosition": position, "localRotation": [0, 1, 0, 0] if enemy else [0, 0, 0, 1]}
    # Board characters and enemies neither run the track nor touch its objects.
    root["components"] = [c for c in root["components"] if c["type"] in ("NormalCharacter", "CharacterLevelManager")]
    bar = offset + 3
    combat = {
        "character": {"ref": offset + 1, "component": "NormalCharacter"},
        "healthBarPlayer": {"ref": bar + 1, "component": "Image"},
        "healthBarEnemy": {"ref": bar + 2, "component": "Image"},
        "healthBarCanvas": {"ref": bar},
        "isOnEnemySide": enemy,
    }
    if kind == "melee":
        root["components"].append({"type": "NavMeshAgent", "fields": {"speed": 3.5, "radius": 0.35, "acceleration": 40,
                                                                       "stoppingDistance": 0.8}})
        combat["agent"] = {"ref": offset + 1, "component": "NavMeshAgent"}
        combat["minDistanceStartFight"] = 1.6
        for key, name in (("soundEnemyWeapon", "Enemy Weapon"), ("soundEnemyNoWeapon", "Enemy Punch"),
                          ("soundPlayerWeapon", "Player Weapon"), ("soundPlayerNoWeapon", "Player Punch")):
            combat[key] = {"soundBankData": {"databaseName": "SFX", "soundName": name}}
        root["components"].append({"type": "MeleeCombat", "fields": combat})
    else:
        combat["soundEnemy"] = {"soundBankData": {"databaseName": "SFX", "soundName": "Enemy Shot"}}
        combat["soundPlayer"] = {"soundBankData": {"databaseName": "SFX", "soundName": "Player Shot"}}
        root["components"].append({"type": "RangeCombat", "fields": combat})
    objects.append({"id": bar, "name": "Health Bar", "parent": offset + 1, "active": False,
                    "transform": {"localPosition": [0, 2.4, 0]},
                    "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1, 0.15]}},
                                   {"type": "Canvas", "fields": {"renderMode": 2}}]})
    for i, name in ((1, "Player Bar"), (2, "Enemy Bar")):
        objects.append({"id": bar + i, "name": name, "parent": bar,
                        "components": [{"type": "RectTransform", "fields": {"sizeDelta": [1, 0.15]}},
                                       {"type": "Image", "fields": {"type": 3, "fillAmount": 1}}]})
    return objects


def particle(id_, name, parent, active=True, duration=0.6):
    return {"id": id_, "name": name, "parent": parent, "active": active,
            "components": [{"type": "ParticleSystem", "fields": {"main": {"duration": duration, "loop": False,
                                                                            "playOnAwake": False}}},
                           {"type": "ParticleSystemRenderer"}]}


def cell(id_, cell_number, parent, position, enemy, next_offset):
    objects = [{"id": id_, "name": ("Enemy Cell " if enemy else "Cell ") + str(cell_number), "parent": parent,
                "layer": LAYER_BOARD, "transform": {"localPosition": position}, "components": []}]
    characters, spawns = [], []
    for k, kind in enumerate(("melee", "range")):
        offset = next_offset()
        objects += fighter(kind, offset, id_, [0, 0, 0], enemy, active=False)
        characters.append({"ref": offset + 1, "component": "NormalCharacter"})
        objects.append(particle(id_ + 10 + k, "Spawn Vfx " + kind, id_))
        spawns.append({"ref": id_ + 10 + k, "component": "ParticleSystem"})
    objects.append(particle(id_ + 20, "Mergeable Vfx", id_, active=False))
    objects[0]["components"] = [
        {"type": "BoxCollider", "fields": {"size": [1.8, 0.2, 1.8], "center": [0, 0.1, 0]}},
        {"type": "MeshRenderer", "enabled": False, "fields": {"sharedMaterial": {"asset": "Materials/Bullet"}}},
        {"type": "MergeCellManager", "fields": {"characters": characters, "VfxSpawn": spawns,
                                                "vfxMergeable": {"ref": id_ + 20, "component": "ParticleSystem"},
                                                "id": cell_number}},
    ]
    return objects


def board():
    offsets = iter(range(100000, 10000000, 1000))
    next_offset = lambda: next(offsets)
    objects = [{"id": 1, "name": "Battle Board", "components": [
        {"type": "BattleBoardManager", "fields": {
            "mergeCells": [], "coinGift": {"ref": 40, "component": "BattleCoinGift"},
            "characterGift": {"ref": 42, "component": "BattleSpecialCharacterGift"},
            "listEnemyMergeCells": [], "enemyMergeCells": {"ref": 5},
            "moduleStartPath": {"ref": 70, "component": "ModuleNormal"}}},
        {"type": "CombatController", "fields": {"surface": {"ref": 1, "component": "NavMeshSurface"},
                                                "confetti": {"ref": 50}}},
        {"type": "NavMeshSurface", "fields": {"layerMask": 1 << LAYER_GROUND, "buildOnStart": False,
                                              "agentRadius": 0.35}}]}]
    objects.append({"id": 2, "name": "Floor", "parent": 1, "layer": LAYER_GROUND,
                    "transform": {"localPosition": [0, -0.5, 5]},
                    "components": [{"type": "BoxCollider", "fields": {"size": [14, 1, 26]}},
                                   {"type": "MeshRenderer",
                                    "fields": {"sharedMaterial": {"asset": "Materials/Battle Board"}}}]})
    objects.append({"id": 3, "name": "Merge Controller", "parent": 1, "components": [
        {"type": "MergeController", "fields": {"cellLayerMask": 1 << LAYER_BOARD, "priceMultiplier": 0.5,
                                               "levelPriceBonus": 0.25}}]})
    objects.append({"id": 4, "name": "Cells", "parent": 1})
    objects.append({"id": 5, "name": "Enemy Cells", "parent": 1, "active": False})
    objects.append({"id": 6, "name": "Battle Level Manager", "parent": 1,
                    "components": [{"type": "BattleLevelManager"}]})
    cells, enemy_cells = [], []
    for n in range(12):
        id_ = 1000 + n * 100
        x, z = -3 + (n % 4) * 2, -4 + (n // 4) * 2
        objects += cell(id_, n, 4, [x, 0, z], False, next_offset)
        cells.append({"ref": id_, "component": "MergeCellManager"})
    for n in range(8):
        id_ = 3000 + n * 100
        x, z = -3 + (n % 4) * 2, 8 + (n // 4) * 2
        objects += cell(id_, 100 + n, 5, [x, 0, z], True, next_offset)
        enemy_cells.append({"ref": id_, "component": "MergeCellManager"})
    objects[0]["components"][0]["fields"]["mergeCells"] = cells
    objects[0]["components"][0]["fields"]["listEnemyMergeCells"] = enemy_cells
    for id_, kind, x in ((40, "BattleCoinGift", -4), (42, "BattleSpecialCharacterGift", 4)):
        objects.append({"id": id_, "name": kind.replace("Battle", ""), "parent": 1,
                        "transform": {"localPosition": [x, 0, 3]},
                        "components": [{"type": kind, "fields": {"hideY": 20, "showY": 0.5,
                                                                 "gift": {"ref": id_ + 1, "component": "Transform"}}}]})
        objects.append({"id": id_ + 1, "name": "Gift Model", "parent": id_,
                        "transform": {"localPosition": [0, 20, 0], "localScale": [3, 3, 3]},
                        "components": [{"type": "MeshRenderer", "fields": {"sharedMaterial": {"asset": "Materials/Bullet"}}}]})
    objects.append(particle(50, "Confetti", 1, active=False, duration=2))
    # The start path: the short road the crowd walks in on, behind the cells.
    objects.append({"id": 70, "name": "Start Path", "parent": 1, "transform": {"localPosition": [0, 0, -16]},
                    "components": [{"type": "ModuleNormal", "fields": {
                        "runningPath": {"ref": 71}, "startNode": {"ref": 73, "component": "Node"},
                        "endNode": {"ref": 74, "component": "Node"}}}]})
    objects.append({"id": 71, "name": "Running Path", "parent": 70})
    points = [{"position": [0, 0, z], "tangent": [0, 0, z - 2], "tangent2": [0, 0, z + 2], "normal": [0, 1, 0]}
              for z in (0.0, 5.0, 10.0)]
    objects.append({"id": 72, "name": "Spline", "parent": 71, "components": [
        {"type": "SplineComputer", "fields": {"space": "Local", "points": points}}]})
    for id_, name, z, index in ((73, "Start Node", 0, 0), (74, "End Node", 10, 2)):
        objects.append({"id": id_, "name": name, "parent": 72, "transform": {"localPosition": [0, 0, z]},
                        "components": [{"type": "Node", "fields": {"connections": [
                            {"spline": {"ref": 72, "component": "SplineComputer"}, "pointIndex": index}]}}]})
    objects.append({"id": 75, "name": "Start Path Floor", "parent": 70, "layer": LAYER_GROUND,
                    "transform": {"localPosition": [0, -0.25, 5], "localScale": [8, 0.5, 10]},
                    "components": [{"type": "MeshRenderer", "fields": {}}]})
    # The sell area: a screen element beside the fight button, clear of the buy buttons and the board.
    objects.append({"id": 60, "name": "Sell UI", "parent": 1, "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 1}}, {"type": "UiRaycaster"}]})
    objects.append({"id": 61, "name": "Sell Area", "parent": 60, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [400, -530], "sizeDelta": [220, 150]}},
        {"type": "Image"},
        {"type": "CharacterDeleteArea", "fields": {"content": {"ref": 62, "component": "RectTransform"}}}]})
    objects.append({"id": 62, "name": "Content", "parent": 61, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [320, 220]}}, {"type": "Image"}]})
    return {"objects": objects}


def formation(number):
    offsets = iter(range(100000, 10000000, 1000))
    objects = [{"id": 1, "name": "Battle Level " + str(number)}]
    enemies = FORMATIONS[number]
    for i, (kind, level) in enumerate(enemies):
        row, col = divmod(i, 4)
        in_row = min(4, len(enemies) - row * 4)
        x = (col - (in_row - 1) / 2) * 2
        offset = next(offsets)
        objects += fighter(kind, offset, 1, [x, 0, 9 + row * 2], True)
        root = next(o for o in objects if o["id"] == offset + 1)
        next(c for c in root["components"] if c["type"] == "NormalCharacter")["fields"]["level"] = level
    return {"objects": objects}


if __name__ == "__main__":
    save("Prefab/Board/Battle Board", board())
    for n in FORMATIONS:
        save("Prefab/Battle/Battle Level " + str(n), formation(n))
