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


def lugares(help_type, count, y, size=150, gap=165):
    out = []
    for k in range(count):
        x = 512 + (k - (count - 1) / 2) * gap
        out.append(obj("Sitio%d" % (k + 1), (x, 0, 0),
                       [sprite("parejas", "01_01", 10), box(size, size), ui("checkTouch"),
                        {"type": help_type, "check": "Sitios/Sitio%d/Check" % (k + 1)}],
                       [obj("Check", (52, -52, -1), [sprite("parejas", "check", 12)], active=False)],
                       active=False))
    return obj("Sitios", (0, y, 0), children=out)


def iguales():
    objects = [
        obj("Modelo", (512, 500, 0), [sprite("parejas", "01_01", 10, scale=1.2)], active=False),
        lugares("HelpElementoRecursosIgualesScript", 6, 250),
    ]
    sitios = ["Sitios/Sitio%d" % (k + 1) for k in range(6)]
    screen("SenyalaIgualesScene", "RecursosIgualesScript",
           {"patron1": "Modelo", "sitios": sitios, "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"},
           "Iguales", "Mira el dibujo de arriba y toca todos los dibujos que son iguales.", "iguales", objects,
           RIGHT_WRONG)


def diferente():
    objects = [lugares("ferenteScriptHelpElementDi", 5, 380, 170, 190)]
    sitios = ["Sitios/Sitio%d" % (k + 1) for k in range(5)]
    screen("DiferenteScene", "DiferenteScript",
           {"sitios": sitios, "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"},
           "El diferente", "Todos los dibujos son iguales menos uno. Toca el dibujo diferente.", "diferente",
           objects, RIGHT_WRONG)


def ventanas():
    places = [(140, 440), (330, 440), (520, 440), (140, 230), (330, 230), (520, 230)]
    clips = {"type": "SpriteAnimation", "clips": [
        {"name": "ventana", "frames": ["persiana%d" % f for f in range(5)], "fps": 12, "loop": False},
        {"name": "cerrarVentana", "frames": ["persiana%d" % f for f in range(4, -1, -1)], "fps": 12,
         "loop": False}]}
    windows, blinds, numbers = [], [], []
    for k, (x, y) in enumerate(places):
        windows.append(obj("Ventana%d" % (k + 1), (x, y, 0), [sprite("ventanas", "ventana_nene%d" % (k + 1), 10)]))
        blinds.append(obj("Persiana%d" % (k + 1), (x, y - 1, -1),
                          [sprite("ventanas", "persiana0", 11), box(150, 150), ui("checkVentana"), clips]))
        numbers.append(obj("Numero%d" % (k + 1), (x, y - 108, -1), [text(str(k + 1), 36, (0.35, 0.2, 0.1, 1))]))
    objects = [
        obj("Casa", (330, 330, 1), [sprite("ventanas", "casa", 5)]),
        obj("Ventanas", children=windows), obj("Persianas", children=blinds), obj("Numeros", children=numbers),
        obj("Nene", (845, 470, 0), [sprite("ventanas", "nene1", 10)], active=False),
        obj("Pizarra", (845, 260, 1), [sprite("ventanas", "pizarra", 5)], [
            obj("Num1", (-80, 0, -1), [text("", 72, (0.016, 0.58, 0.88, 1))]),
            obj("Operacion", (0, 4, -1), [text("", 110, (0.9, 0.35, 0.1, 1))]),
            obj("Num2", (80, 0, -1), [text("", 72, (0.016, 0.58, 0.88, 1))])]),
    ]
    screen("VentanasScene", "VentanasScript",
           {"nene": "Nene", "operancion": "Pizarra/Operacion", "num1": "Pizarra/Num1", "num2": "Pizarra/Num2",
            "ventanas": ["Ventanas/Ventana%d" % (k + 1) for k in range(6)],
            "persioanas": ["Persianas/Persiana%d" % (k + 1) for k in range(6)],
            "bien": "Juego/Acierto", "mal": "Juego/Fallo"},
           "Ventanas", "Resuelve la cuenta y toca la persiana con el resultado para encontrar al niño.", "ventanas",
           objects, RIGHT_WRONG, background="fondo_cielo")


def pajaros():
    birds = []
    for k in range(6):
        x = 250 + (k % 3) * 260
        y = 390 if k < 3 else 170
        birds.append(obj("Pajaro%d" % (k + 1), (x, y - 11, 0),
                         [sprite("pajaros", "pajaro", 10), box(140, 110), ui("pajaroTocado")]))
    objects = [
        obj("Flecha", (512, 590, 0), [sprite("pajaros", "flecha", 10)]),
        obj("Bandada", (0, 11, 0), children=birds),
    ]
    screen("PajarosScene", "DireccionalidadScript",
           {"direcion": "Flecha", "pantalla": "Bandada",
            "ventanas": ["Bandada/Pajaro%d" % (k + 1) for k in range(6)],
            "acierto": "Juego/Acierto", "click": "Juego/Click"},
           "Pájaros", "Toca los pájaros para girarlos hasta que todos miren hacia donde apunta la flecha.",
           "pajaros", objects, [("Acierto", "exito"), ("Click", "infoShow")], background="fondo_cielo")


def splash_copy(name, atlas, picture, clip):
    """The success splash template laid into the screen under `name`, with its own picture and sound."""
    path = os.path.join(OUT, "..", "Prefabs", "Viewer", "ExitoSplashPrefab.json")
    with open(path) as f:
        o = json.load(f)["object"]

    def rebase(v):
        return name if v == "." else name + "/" + v

    refs = ("exitoPrefab", "imageExito", "particulasEstrella1", "audioSourceExito", "audioSourceFallo",
            "audioSourceEstrella3")

    def walk(node):
        for c in node.get("components", []):
            if c["type"] == "ExitoScript":
                for k in refs:
                    c[k] = rebase(c[k])
                for k in ("confetiDelante", "confetiDetras"):
                    c.pop(k, None)
                for k in ("clip0Estrellas", "clip1Estrella", "clip2Estrellas", "clip3Estrellas"):
                    c[k] = clip
            if c["type"] == "UIItem":
                c["target"] = rebase(c["target"])
            if c["type"] == "AudioSource" and node is o:
                c["clip"] = clip
            if c["type"] == "Sprite" and node.get("name") == "imageExito":
                c.update({"atlas": "Atlases/Juegos/" + atlas, "sprite": picture, "scale": 1.6})
        for ch in node.get("children", []):
            walk(ch)
    walk(o)
    o["name"] = name
    o["active"] = False
    for ch in o["children"]:
        if ch["name"] == "Content":
            ch["children"] = [g for g in ch["children"] if not g["name"].startswith("confeti")]
    return o


def monstruos():
    buttons = []
    cols, rows = [430, 650, 870], [470, 350, 230]
    for k in range(9):
        buttons.append(obj("Boton%d" % (k + 1), (cols[k % 3], rows[k // 3], 0),
                           [sprite("monstruos", "boton", 10), box(210, 100), ui("touch%d" % (k + 1))],
                           [obj("Celda", (0, 0, -1), [sprite("monstruos", "pixel_alfa", 11)])]))
    lives = [obj("Vida%d" % (k + 1), (430 + k * 70, 590, 0), [sprite("monstruos", "vida", 10)]) for k in range(5)]
    objects = [
        obj("Carta", (160, 350, 0), [sprite("monstruos", "card_reverso", 10)]),
        obj("Botones", children=buttons),
        obj("Vidas", children=lives),
        splash_copy("Fallo", "monstruos", "fallo", "audios/core/fallo"),
    ]
    screen("MonstruosScene", "MonstruosScript",
           {"falloPrefab": "Fallo", "cartaMonstruo": "Carta",
            "vidas": ["Vidas/Vida%d" % (k + 1) for k in range(5)],
            "reticula": ["Botones/Boton%d/Celda" % (k + 1) for k in range(9)],
            "botones": ["Botones/Boton%d" % (k + 1) for k in range(9)],
            "acierto": "Juego/Acierto", "fallo": "Juego/Fallo"},
           "Monstruos", "Busca las tres partes del monstruo de la carta. Cada casilla equivocada te quita una vida.",
           "monstruos", objects, RIGHT_WRONG)


def maquina():
    rows = []
    for r, y in enumerate([150, 10, -130]):
        pins = [obj("Pincho%d" % (k + 1), (-170 + k * 62, 0, -1),
                    [sprite("maquina", "p04_pincho", 12), {"type": "CircleCollider", "radius": 28},
                     ui("tocadoPincho")]) for k in range(9)]
        rows.append(obj("Fila%d" % (r + 1), (0, y, -1), children=[
            obj("Numero", (-280, 0, 0), [sprite("maquina", "p18_numero", 11)],
                [obj("Texto", (0, 0, -1), [text("", 72, (0.016, 0.58, 0.88, 1), 12)])])] + pins))
    clip = {"type": "SpriteAnimation", "clips": [
        {"name": "trabajar", "frames": ["p01_maquina1", "p02_maquina2", "p03_maquina3", "p00_maquina0"],
         "fps": 6, "loop": False}]}
    objects = [
        obj("Maquina", (512, 390, 1), [sprite("maquina", "p00_maquina0", 5), clip], rows),
        obj("Comprobar", (512, 70, 0), [sprite("maquina", "p17_comprobar", 10), box(220, 110), ui("check")]),
    ]
    screen("MaquinaScene", "MaquinaScript",
           {"patron1": "Maquina/Fila1/Numero/Texto", "patron2": "Maquina/Fila2/Numero/Texto",
            "patron3": "Maquina/Fila3/Numero/Texto",
            "sitios1": ["Maquina/Fila1/Pincho%d" % (k + 1) for k in range(9)],
            "sitios2": ["Maquina/Fila2/Pincho%d" % (k + 1) for k in range(9)],
            "sitios3": ["Maquina/Fila3/Pincho%d" % (k + 1) for k in range(9)],
            "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo", "sonicoMaquina": "Juego/Maquina",
            "click": "Juego/Click", "animacion": "Maquina"},
           "La máquina", "Enciende en cada fila tantas bolitas como dice su número y pulsa ¡Listo!", "maquina",
           objects, RIGHT_WRONG + [("Maquina", "infoHide"), ("Click", "infoShow")])


def tira(names):
    """The scrolling strip of pictures to drag, its arrows and the covers that hide what scrolls out."""
    items = [obj("Item%d" % (k + 1), (180 + k * 160, 0, 0), [sprite("ordenar", n, 10, scale=0.7), box(150, 150)])
             for k, n in enumerate(names)]
    length = len(names) * 160 + 40
    return [
        obj("Tira", (500, 150, 2), [sprite("ordenar", "tira", 4),
                                    {"type": "ScrollArea", "content": "Tira/Contenido", "contentLength": length,
                                     "visibleLength": 800, "direction": "horizontal"},
                                    {"type": "BoxCollider", "size": [800, 26], "center": [0, -72]}],
            [obj("Contenido", (-500, 0, 0), children=items)]),
        obj("TapaIzquierda", (40, 150, 1), [sprite("ordenar", "tapa", 30)]),
        obj("TapaDerecha", (960, 150, 1), [sprite("ordenar", "tapa", 30)]),
        obj("Menos", (50, 150, 0), [sprite("ordenar", "flecha_menos", 31), {"type": "CircleCollider", "radius": 40},
                                    ui("scrollMenos")]),
        obj("Mas", (965, 150, 0), [sprite("ordenar", "flecha_mas", 31), {"type": "CircleCollider", "radius": 40},
                                   ui("scrollMas")]),
        obj("Copia", (0, 0, -3), [sprite("ordenar", "pixel_alfa", 40, scale=0.7)], active=False),
    ], ["Tira/Contenido/Item%d" % (k + 1) for k in range(len(names))]


STRIP_FIELDS = {"scroll": "Tira", "btnMas": "Mas", "btnMenos": "Menos", "objTocado": "Copia",
                "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"}


def ordenar():
    names = [f"0{s}_{k}_{z}" for s in (1, 2, 3) for k in ("largo", "tamano") for z in ("gran", "peq")]
    strip, items = tira(names)
    objects = [
        obj("Modelo1", (250, 450, 0), [sprite("ordenar", "modelo_gran", 10)]),
        obj("Medio", (512, 450, 0), [sprite("ordenar", "02_tamano_med", 10)]),
        obj("Hueco", (774, 450, 1), [sprite("ordenar", "hueco", 5)]),
        obj("Solucion", (774, 450, 0), [sprite("ordenar", "pixel_alfa", 10), box(210, 210)]),
        # The size the slot takes, drawn at the scale of the row's model so the two compare at a glance.
        obj("Modelo2", (774, 645, 0), [sprite("ordenar", "modelo_peq", 10)]),
    ] + strip
    fields = {"img1": "Modelo1", "img2": "Modelo2", "imgMed": "Medio", "imgSol": "Solucion", "animalicos": items}
    fields.update(STRIP_FIELDS)
    screen("OrdenarScene", "OrdenarScript", fields, "Ordenar",
           "Mira el orden de los tamaños. Arrastra a la casilla vacía el dibujo que falta.", "ordenar", objects,
           RIGHT_WRONG)


def ordenar2():
    names = [f"0{s}_{k}_{z}" for s in (1, 2) for k in ("largo", "tamano", "alto") for z in ("gran", "peq")]
    strip, items = tira(names)
    objects = [
        obj("Hueco1", (250, 450, 1), [sprite("ordenar", "hueco", 5)]),
        obj("Solucion2", (250, 450, 0), [sprite("ordenar", "pixel_alfa", 10), box(210, 210)]),
        obj("Modelo1", (250, 610, 0), [sprite("ordenar", "modelo_gran", 10, scale=0.45)]),
        obj("Medio", (512, 450, 0), [sprite("ordenar", "02_tamano_med", 10)]),
        obj("Hueco2", (774, 450, 1), [sprite("ordenar", "hueco", 5)]),
        obj("Solucion", (774, 450, 0), [sprite("ordenar", "pixel_alfa", 10), box(210, 210)]),
        obj("Modelo2", (774, 610, 0), [sprite("ordenar", "modelo_peq", 10, scale=0.45)]),
    ] + strip
    fields = {"img1": "Modelo1", "img2": "Modelo2", "imgMed": "Medio", "imgSol": "Solucion",
              "imgSol2": "Solucion2", "animalicos": items}
    fields.update(STRIP_FIELDS)
    screen("Ordenar2Scene", "Ordenar2Script", fields, "Ordenar",
           "Completa la fila: arrastra a las dos casillas vacías los dibujos que faltan.", "ordenar2", objects,
           RIGHT_WRONG)


def ordenar3():
    xs = [200, 400, 600, 800]
    objects = [obj("Marco%d" % (k + 1), (x, 460, 1), [sprite("numeros", "ventana", 5)]) for k, x in enumerate(xs)]
    objects += [obj("Ventana%d" % (k + 1), (x, 460, 0), [sprite("numeros", "0", 10, scale=0), box(170, 170)])
                for k, x in enumerate(xs)]
    objects += [obj("Numero%d" % (k + 1), (x, 170, -1), [sprite("numeros", "0", 20), box(160, 160)], active=False)
                for k, x in enumerate(xs)]
    screen("Ordenar3Scene", "Ordenar3Script",
           {"ventanas": ["Ventana%d" % (k + 1) for k in range(4)],
            "arrastrables": ["Numero%d" % (k + 1) for k in range(4)],
            "aciertoSound": "Juego/Acierto", "fallo": "Juego/Fallo"},
           "Ordenar números", "Arrastra cada número a su ventana, del más pequeño al más grande.", "ordenar3",
           objects, RIGHT_WRONG)


SERIES_X = [92 + 120 * k for k in range(8)]
MODEL_TINT = [1, 0.85, 0.45, 1]


def series():
    # The model's two frames are tinted apart from the places to fill.
    frames = [obj("Marco%d" % k, (x, 430, 2), [sprite("series", "hueco", 4, scale=0.82,
                                                      **({"color": MODEL_TINT} if k < 2 else {}))])
              for k, x in enumerate(SERIES_X)]
    places = [obj("Sitio%d" % (k + 1), (SERIES_X[k + 2], 430, 0),
                  [sprite("series", "pixel_alfa", 10, scale=0.8), box(110, 110, False),
                   {"type": "HelpSeriesScript"}]) for k in range(6)]
    objects = [
        obj("Marcos", children=frames),
        obj("Guia1", (SERIES_X[0], 430, 0), [sprite("series", "circulo1", 10, scale=0.8)], active=False),
        obj("Guia2", (SERIES_X[1], 430, 0), [sprite("series", "circulo2", 10, scale=0.8)], active=False),
        obj("Sitios", children=places),
        obj("Pieza1", (400, 170, 0), [sprite("series", "circulo2", 10), box(130, 130)]),
        obj("Pieza2", (624, 170, 0), [sprite("series", "circulo1", 10), box(130, 130)]),
        obj("Copia", (0, 0, -3), [sprite("series", "pixel_alfa", 40, scale=0.8)], active=False),
    ]
    screen("SeriesScene", "SeriesScript",
           {"patron1": "Pieza1", "patron2": "Pieza2", "guia1": "Guia1", "guia2": "Guia2",
            "sitios": ["Sitios/Sitio%d" % (k + 1) for k in range(6)], "objTocado": "Copia",
            "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"},
           "Series", "Mira cómo empieza la serie y continúala: arrastra cada figura a su sitio.", "series", objects,
           RIGHT_WRONG)


PLACE_X = [470 + 92 * p for p in range(6)]
MODEL_X = [110, 220, 330]
LINE_Y = [330, 470]


def serie_board(n):
    page = "Paginas/Pagina%d" % n
    two = n in (1, 2, 4)
    children, sitios, mods = [], [], [[], [], []]
    lines = LINE_Y if two else [400]
    for l, y in enumerate(lines):
        for c in range(3):
            name = "Modelo%d_%d" % (c + 1, l + 1)
            children.append(obj(name + "Marco", (MODEL_X[c], y, 2),
                                [sprite("series2", "hueco", 4, scale=0.8, color=MODEL_TINT)]))
            children.append(obj(name, (MODEL_X[c], y, 0), [sprite("series2", "pixel_alfa", 10, scale=0.8)]))
            if two:
                mods[c].append(page + "/" + name)
            else:
                mods[0].append(page + "/" + name)
        for p in range(6):
            name = "Sitio%d" % (p + 1 + 6 * l)
            children.append(obj(name + "Marco", (PLACE_X[p], y, 2), [sprite("series2", "hueco", 4, scale=0.75)]))
            children.append(obj(name, (PLACE_X[p], y, 0), [sprite("series2", "pixel_alfa", 10, scale=0.75),
                                                           box(84, 84), {"type": "HelpSeriesScript"}]))
            sitios.append(page + "/" + name)
    if n == 1:
        pieces = ["01_abajo", "01_arriba"]
    elif n == 2:
        pieces = ["02_izquierda", "02_derecha"]
    elif n == 4:
        pieces = ["04_dentro"]
    else:
        pieces = ["pixel_alfa"] * 3
    xs = {1: [512], 2: [400, 624], 3: [330, 512, 694]}[len(pieces)]
    for k, (pic, x) in enumerate(zip(pieces, xs)):
        children.append(obj("Pieza%d" % (k + 1), (x, 160, 0), [sprite("series2", pic, 10), box(110, 110)]))
    children.append(obj("Copia", (0, 0, -3), [sprite("series2", "pixel_alfa", 40, scale=0.75)], active=False))
    board = {"type": "SerieController%dScript" % n, "objTocado": page + "/Copia", "sitios": sitios,
             "parent": "Juego"}
    for k in range(len(pieces)):
        board["patron%d" % (k + 1)] = page + "/Pieza%d" % (k + 1)
    for c in range(3 if two else 1):
        board["mod%d" % (c + 1)] = mods[c]
    return obj("Pagina%d" % n, components=[board], children=children, active=False)


def series2():
    objects = [obj("Paginas", children=[serie_board(n) for n in range(1, 6)])]
    screen("Series2Scene", "Series2Script",
           {"paginas": ["Paginas/Pagina%d" % n for n in range(1, 6)],
            "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"},
           "Series", "Copia la serie del modelo dos veces: arrastra cada dibujo a su sitio.", "series2", objects,
           RIGHT_WRONG)


import math

SHAPES = {
    "cuadro": [[-40, -40], [40, -40], [40, 40], [-40, 40]],
    "tri_arriba": [[0, 40], [40, -40], [-40, -40]],
    "tri_abajo": [[-40, 40], [40, 40], [0, -40]],
    "rombo": [[0, 40], [40, 0], [0, -40], [-40, 0]],
    "circulo": [[round(39 * math.cos(a * math.pi / 8), 2), round(39 * math.sin(a * math.pi / 8), 2)]
                for a in range(16)],
}


def area(name, shape, x, y, scale):
    return obj(name, (x, y, 0), [sprite("patrones", shape, 10),
                                 {"type": "PolygonCollider", "points": SHAPES[shape]}], scale=[scale, scale, 1])


def row(shape, n, x0, y, step, scale=1.0):
    return [(shape, x0 + k * step, y, scale) for k in range(n)]


# Each board: its groups (pat1 ... pat5, then pat1_2 and pat2_2), each a list of (shape, x, y, scale).
def board_groups(n):
    if n == 1:
        # Stripes: the top and bottom rows repeat the model strip above them, square for square; the
        # middle row is the third colour.
        grid = {c: [] for c in range(3)}
        for y in [440, 240]:
            for k in range(6):
                grid[k % 2].append(("cuadro", 260 + k * 100, y, 1.0))
        grid[2] = row("cuadro", 6, 260, 340, 100)
        model = row("cuadro", 6, 260, 560, 100, 0.7)
        return [grid[0], grid[1], grid[2], [], [], model[0::2], model[1::2]]
    if n == 2:
        border = row("cuadro", 5, 232, 560, 140, 0.8) + row("cuadro", 5, 232, 200, 140, 0.8)
        return [row("tri_arriba", 6, 262, 440, 100), row("tri_abajo", 6, 262, 320, 100), border, [], [], [], []]
    if n == 3:
        return [row("circulo", 6, 262, 540, 100),
                row("cuadro", 4, 112, 410, 90), row("cuadro", 4, 642, 410, 90),
                row("rombo", 4, 112, 280, 90), row("rombo", 4, 642, 280, 90), [], []]
    if n == 4:
        small = [("cuadro", 300 + k * 60, y, 0.65) for y in (440, 380, 320, 260) for k in range(6)]
        return [row("circulo", 6, 262, 560, 100, 0.8), row("tri_arriba", 6, 662, 440, 0, 0.0)[:0] +
                [("tri_arriba", 700 + (k % 3) * 80, 440 - (k // 3) * 90, 0.8) for k in range(6)],
                small, row("rombo", 4, 110, 440, 0, 0.7)[:0] + [("rombo", 140, 440 - k * 65, 0.7) for k in range(4)],
                [("rombo", 230, 420 - k * 80, 0.8) for k in range(3)], [], []]
    # The model strip pairs each shape with its colour: circles the first, triangles the second.
    model = [("circulo" if k % 2 == 0 else "tri_arriba", 330 + k * 70, 580, 0.6) for k in range(6)]
    small = [("cuadro", 560 + (k % 5) * 62, 460 - (k // 5) * 62, 0.68) for k in range(25)]
    return [[("circulo", 150 + (k % 2) * 95, 470 - (k // 2) * 95, 0.9) for k in range(6)],
            [("tri_arriba", 380 + (k % 2) * 95, 470 - (k // 2) * 95, 0.9) for k in range(6)],
            small, [], [], model[0::2], model[1::2]]


def patron_board(n):
    page = "Paginas/Pagina%d" % n
    keys = ["pat1", "pat2", "pat3", "pat4", "pat5", "pat1_2", "pat2_2"]
    wanted = {1: [0, 1, 2, 5, 6], 2: [0, 1, 2], 3: [0, 1, 2, 3, 4], 4: [0, 1, 2, 3, 4], 5: [0, 1, 2, 5, 6]}[n]
    groups = board_groups(n)
    children = [obj("Tablero", (512, 400, 5), [sprite("patrones", "tablero", 3)])]
    board = {"type": "Patron%dScript" % n, "parent": "Juego", "click": "Juego/Click", "fallo": "Juego/Fallo",
             "acierto": "Juego/Acierto"}
    for g in wanted:
        gname = "G%d" % (g + 1)
        areas = [area("Area%d" % (k + 1), sh, x, y, sc) for k, (sh, x, y, sc) in enumerate(groups[g])]
        children.append(obj(gname, children=areas))
        board[keys[g]] = [page + "/" + gname + "/Area%d" % (k + 1) for k in range(len(areas))]
    return obj("Pagina%d" % n, components=[board], children=children, active=False)


def patrones():
    colours = ["verde", "amarillo", "azul", "rojo"]
    palette = [obj(c.capitalize(), (320 + k * 128, 80, 0), [sprite("patrones", c, 10), {"type": "CircleCollider",
                                                                                          "radius": 48}, ui(c)])
               for k, c in enumerate(colours)]
    objects = [obj("Paginas", children=[patron_board(n) for n in range(1, 6)]), obj("Paleta", children=palette)]
    screen("PatronesScene", "PatronesScript",
           {"verdeBtn": "Paleta/Verde", "amarilloBtn": "Paleta/Amarillo", "azulBtn": "Paleta/Azul",
            "rojoBtn": "Paleta/Rojo", "paginas": ["Paginas/Pagina%d" % n for n in range(1, 6)],
            "soundAcierto": "Juego/Acierto", "soundFallo": "Juego/Fallo"},
           "Patrones", "Elige un color y toca las piezas para completar el dibujo.", "patrones", objects,
           RIGHT_WRONG + [("Click", "infoShow")])


for make in [posiciones, iguales, diferente, ventanas, pajaros, monstruos, maquina, ordenar, ordenar2, ordenar3,
             series, series2, patrones]:
    make()
