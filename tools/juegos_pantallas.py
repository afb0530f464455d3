#!/usr/bin/env python3
"""Writes the screens of the pin machine, monsters, pictures, windows, birds, positions, ordering,
series and patterns games into assets/scenes/. Run again after changing a layout."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")


def sprite(atlas, name, order=10, **more):
    c = {"type": "Sprite", "atlas": "Atlases/Juegos/" + atlas, "sprite": name, "order": order}
    c.update(more)
    return c


def box(w, h, enabled=True):
    c = {"type": "BoxCollider", "size": [w, h]}
    if not enabled:
        c["enabled"] = False
    return c


def ui(handler, target="Juego"):
    return {"type": "UIItem", "target": target, "onRelease": handler}


def text(t, size, color=(0.2, 0.2, 0.2, 1), order=12, bold=True):
    return {"type": "TextMesh", "text": t, "size": size, "bold": bold, "color": list(color), "order": order}


def obj(name, pos=None, components=None, children=None, active=True, rotation=None, scale=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = list(pos) if len(pos) == 3 else [pos[0], pos[1], 0]
    if rotation is not None:
        o["rotation"] = [0, 0, rotation]
    if scale is not None:
        o["scale"] = scale
    if not active:
        o["active"] = False
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def sounds(names):
    """Audio children of the controller: (child name, clip)."""
    return [obj(n, components=[{"type": "AudioSource", "clip": "audios/core/" + clip}]) for n, clip in names]


def screen(name, controller, fields, title, description, narration, objects, sound_list,
           background="fondo", exito=True):
    ctrl = {"type": controller, "info": "InfoBox", "existo": "Exito", "barrita": "Progreso/Barra",
            "estrella": "Progreso/Estrella", "infoTitulo": title, "infoTexto": description,
            "infoNarracion": "audios/juegos/" + narration}
    ctrl.update(fields)
    scene = {"design": [1024, 768], "objects": [
        obj("Fondo", (512, 384, 10), [sprite("marco", background, 0, mode="tiled", dimensions=[1024, 768])]),
        obj("Juego", components=[ctrl], children=sounds(sound_list)),
        obj("BackButton", (60, 708, 0), [sprite("marco", "atras", 30), {"type": "CircleCollider", "radius": 46},
                                          ui("goBack")]),
        {"prefab": "Prefabs/Games/Progreso", "name": "Progreso"},
    ] + objects + [
        {"prefab": "Prefabs/Viewer/InfoBox", "name": "InfoBox", "active": False},
        {"prefab": "Prefabs/Viewer/ExitoSplashPrefab", "name": "Exito", "active": False},
    ]}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


RIGHT_WRONG = [("Acierto", "exito"), ("Fallo", "fallo")]


def posiciones():
    objects = [
        obj("Modelo", (290, 420, 0), [sprite("posiciones", "debajo_modelo", 10)], active=False),
        obj("Respuesta", (734, 420, 0), [sprite("posiciones", "debajo_img", 10)], active=False),
        obj("Menos", (600, 200, 0), [sprite("posiciones", "menos", 10), {"type": "CircleCollider", "radius": 55},
                                     ui("menosImg1")]),
        obj("Mas", (868, 200, 0), [sprite("posiciones", "mas", 10), {"type": "CircleCollider", "radius": 55},
                                   ui("masImg1")]),
        obj("Corregir", (734, 80, 0), [sprite("posiciones", "corregir", 10), box(150, 110), ui("corregir")]),
    ]
    screen("PosicionesScene", "PosicionesScript",
           {"img1": "Modelo", "img2": "Respuesta", "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"},
           "Posiciones", "¿Dónde está el gato? Busca con las flechas la pelota en el mismo sitio y pulsa el botón verde.",
           "posiciones", objects, RIGHT_WRONG)


for make in [posiciones]:
    make()
