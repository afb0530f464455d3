#!/usr/bin/env python3
"""Writes the screen data of the menus, the worksheet browser and the media viewers to assets/scenes/.
Run again after changing a layout here; the JSON files are kept in the tree."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")
BLUE = [0.016, 0.58, 0.88, 1]
INK = [0.2, 0.2, 0.27, 1]
WHITE = [1, 1, 1, 1]


def obj(name, pos=None, comps=None, children=None, active=None, scale=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = [pos[0], pos[1], pos[2] if len(pos) > 2 else 0]
    if scale is not None:
        o["scale"] = [scale, scale, 1] if isinstance(scale, (int, float)) else scale
    if active is not None:
        o["active"] = active
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def sprite(atlas, spr, order=10, **kw):
    d = {"type": "Sprite", "atlas": "Atlases/" + atlas, "sprite": spr, "order": order}
    d.update(kw)
    return d


def text(t, size=32, color=INK, order=20, bold=False, anchor=None, maxWidth=None):
    d = {"type": "TextMesh", "text": t, "size": size, "color": color, "order": order, "bold": bold}
    if anchor:
        d["anchor"] = anchor
    if maxWidth:
        d["maxWidth"] = maxWidth
    return d


def box(w, h, center=None):
    d = {"type": "BoxCollider", "size": [w, h]}
    if center:
        d["center"] = center
    return d


def ui(target, handler):
    d = {"type": "UIItem", "onRelease": handler}
    if target:
        d["target"] = target
    return d


def button(name, pos, atlas, spr, target, handler, size, label=None, label_y=None, label_size=22,
           scale=None, order=10, active=None, label_color=INK):
    children = None
    if label:
        children = [obj("Etiqueta", [0, label_y if label_y is not None else -size[1] / 2 - 16],
                        [text(label, label_size, label_color, order + 1, bold=True)])]
    return obj(name, pos, [sprite(atlas, spr, order), box(*size), ui(target, handler)], children,
               active=active, scale=scale)


def title(t, y=712, size=44):
    return obj("Titulo", [512, y], [text(t, size, BLUE, 20, bold=True)])


def veil(design, catches=False, atlas="menus"):
    """The dim layer of an overlay; one that catches taps keeps them from what it covers."""
    w, h = design
    comps = [sprite(atlas, "velo", 40, scale=[w / 8, h / 8])]
    if catches:
        comps += [box(w, h), {"type": "UIItem"}]
    return obj("Velo", [w / 2, h / 2], comps)


def panel(name, pos, w, h, order=41, atlas="menus"):
    return obj(name, pos, [sprite(atlas, "panel", order, mode="sliced", border=[0.25, 0.25, 0.25, 0.25],
                                  dimensions=[w, h])])


def write(name, objects, design=(1024, 768)):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"design": list(design), "objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def worm(pos, with_eyes):
    children = []
    if with_eyes:
        clips = [{"name": "ojos_1", "frames": ["ojos_abiertos"] * 6 + ["ojos_cerrados"], "fps": 3},
                 {"name": "ojos_2", "frames": ["ojos_izquierda", "ojos_abiertos", "ojos_derecha",
                                               "ojos_abiertos"], "fps": 2},
                 {"name": "ojos_3", "frames": ["ojos_derecha"] * 3 + ["ojos_cerrados"], "fps": 3}]
        children.append(obj("Ojos", [86, 18], [sprite("menus_gusano", "ojos_abiertos", 12),
                                                {"type": "SpriteAnimation", "clips": clips}]))
    return obj("Gusano", pos, [sprite("menus_gusano", 5, 11)], children, scale=0.8)


# ---- level screen ----
# The first screen the app draws takes its pictures from an atlas of its own, a third of the menus' one,
# so that starting the app decodes only what it shows.
LEVEL_ATLAS = "menus_niveles"


def level_screen():
    objs = [obj("Fondo", [512, 384], [sprite(LEVEL_ATLAS, "banda", 0, mode="sliced", border=[0.25, 0.25, 0.25, 0.25],
                                             dimensions=[1000, 740])]),
            title("¿A QUÉ NIVEL JUGAMOS?", 680, 46)]
    for i, x in enumerate([212, 512, 812], start=1):
        objs.append(button("Nivel%d" % i, [x, 370], LEVEL_ATLAS, "nivel_%d" % i, "AgeController", "go%d" % i,
                           [250, 300], "NIVEL %d" % i, -110, 34, label_color=WHITE))
        objs[-1]["children"].append(obj("Edad", [0, 112], [text("%d AÑOS" % (i + 2), 24, WHITE, 11, True)]))
    objs += [
        button("Info", [60, 708], LEVEL_ATLAS, "info", "AgeController", "goInfo", [72, 72]),
        button("Specs", [140, 708], LEVEL_ATLAS, "specs", "AgeController", "goSpecs", [72, 72]),
        button("Cerrar", [964, 708], LEVEL_ATLAS, "cerrar", "AgeController", "cerrar", [72, 72]),
        obj("InfoPanel", [512, 384], [box(1024, 768), ui("AgeController", "goInfo")], [
            veil((1024, 768), atlas=LEVEL_ATLAS), panel("Panel", [512, 384], 760, 360, atlas=LEVEL_ATLAS),
            obj("Texto", [512, 384], [text("Fichas, tarjetas, trazos, cuentos y juegos\npara niños y niñas "
                                           "de 3 a 5 años.\n\nToca para cerrar.", 30, INK, 45)])],
            active=False),
        obj("SpecsPanel", [512, 384], [box(1024, 768), ui("AgeController", "goSpecs")], [
            veil((1024, 768), atlas=LEVEL_ATLAS), panel("Panel", [512, 384], 760, 360, atlas=LEVEL_ATLAS),
            obj("Texto", [512, 384], [text("Nivel 1: 3 años · Nivel 2: 4 años · Nivel 3: 5 años\n\n"
                                           "Toca para cerrar.", 30, INK, 45)])],
            active=False),
        obj("AgeController", comps=[{"type": "AgeSelectorScript", "info": "InfoPanel", "specs": "SpecsPanel"}]),
    ]
    # Re-root the overlay children: their positions are world positions of a root at the screen centre.
    for o in objs:
        if o["name"] in ("InfoPanel", "SpecsPanel"):
            for c in o["children"]:
                c["position"] = [0, 0, 0]
    return objs


GAMES = [("goToNumeros", "burbujas", "Burbujas"), ("goToCantidadesScene", "cantidades", "Cantidades"),
         ("goToTelefono", "telefono", "Teléfono"), ("goToEquivalencias", "equivalencias", "Equivalencias"),
         ("goToFiguras", "figuras", "Figuras"), ("goToLaberinto", "laberinto", "Laberinto"),
         ("goToSeries", "series", "Series"), ("goToIguales", "iguales", "Iguales"),
         ("goToDiferente", "diferente", "Diferente"), ("goToOrdenar", "ordenar", "Ordenar 1"),
         ("goToMaquina", "maquina", "Máquina"), ("goToSumas", "sumas", "Sumas"), ("goToTabla", "tabla", "Tabla"),
         ("goToOrdenarNivel2", "ordenar2", "Ordenar 2"), ("goToPosiciones", "posiciones", "Posiciones"),
         ("goToSeries2", "series2", "Series 2"), ("goToMonstruos", "monstruos", "Monstruos"),
         ("goToVentanas", "ventanas", "Ventanas"), ("goToSudokus", "sudokus", "Sudokus"),
         ("goToDireccion", "pajaros", "Pájaros"), ("goToOrdenarNivel3", "ordenar3", "Ordenar 3"),
         ("goToPatrones", "patrones", "Patrones")]


def games_screen():
    objs = [obj("UpperBar", [0, 0], [{"type": "UpperBarScript", "titulo": "UpperBar/Titulo",
                                       "subtitulo": "UpperBar/Subtitulo"}], [
        obj("Titulo", [512, 722], [text("NIVEL", 40, BLUE, 20, True)]),
        obj("Subtitulo", [512, 680], [text("", 26, INK, 20, True)]),
        button("Atras", [60, 708], "menus", "atras", "UpperBar", "atrasFicha", [84, 84])])]
    objs.append(worm([900, 690], True))
    for i in (1, 2, 3):
        objs.append(obj("Nivel%d" % i, [760, 700], [sprite("menus", "nivel_%d" % i, 10)], scale=0.28))
    for k, (handler, icon, label) in enumerate(GAMES):
        col, row = k % 8, k // 8
        objs.append(button("Juego_" + icon, [92 + 120 * col, 560 - 150 * row], "menus", icon, "JuegosController",
                           handler, [128, 128], label, -78, 20, scale=0.75))
    objs.append(button("Recursos", [330, 95], "menus", "boton_azul", "AtrasSelector", "atrasVisorFichas", [300, 96],
                       "RECURSOS", 0, 30, label_color=WHITE))
    objs.append(button("Cuadernos", [694, 95], "menus", "boton_verde", "AtrasSelector", "atrasTrimestreSelector",
                       [300, 96], "CUADERNOS", 0, 30, label_color=WHITE))
    objs.append(obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]))
    objs.append(obj("JuegosController", comps=[{"type": "SelectorJuegosScript", "gusano": "Gusano",
                                                "nivel1": "Nivel1", "nivel2": "Nivel2", "nivel3": "Nivel3"}]))
    return objs


def resources_screen():
    items = [("goToBits", "diccionario", "Diccionario"), ("goToTrazo", "trazos", "Trazos"),
             ("goToPictos", "pictogramas", "Pictogramas"), ("goToCuento", "cuento", "Cuento"),
             ("goToLibro", "libro", "Libro móvil"), ("goToFichas", "fichas", "Fichas"),
             ("goToGenerador", "generador", "Textos"), ("goToAlumnos", "alumnos", "Alumnos")]
    objs = [title("RECURSOS"), worm([900, 690], False),
            button("Atras", [60, 708], "menus", "atras", "RecursosController", "goToJuegos", [84, 84])]
    for k, (handler, icon, label) in enumerate(items):
        col, row = k % 4, k // 4
        objs.append(button("Boton_" + icon, [200 + 208 * col, 480 - 250 * row], "menus", icon,
                           "RecursosController", handler, [128, 128], label, -90, 26, scale=1.15))
    objs.append(obj("RecursosController", comps=[{"type": "SelectorControllerScript", "gusano": "Gusano"}]))
    return objs


def simple_screen(t, icon):
    return [title(t), obj("Icono", [512, 384], [sprite("menus", icon, 10)], scale=2),
            obj("Aviso", [512, 220], [text("Pronto habrá más cosas aquí.", 28, INK, 20)]),
            button("Atras", [60, 708], "menus", "atras", "AtrasSelector", "atrasVisorFichas", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}])]


def thumbnails_screen():
    return [title("FICHAS"),
            button("Atras", [60, 708], "menus", "atras", "AtrasSelector", "atrasVisorFichas", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]),
            obj("Ficha", [170, 560], [sprite("menus", "marco", 5, mode="sliced", border=[0.25, 0.25, 0.25, 0.25],
                                             dimensions=[212, 162]),
                                      box(212, 162), ui(None, "goToFicha"),
                                      {"type": "PlaceHolderScripd", "numero": "Ficha/Numero",
                                       "imgen": "Ficha/Imagen"}],
                [obj("Imagen", [-100, -75], [{"type": "Sprite", "order": 6}]),
                 obj("Numero", [0, -100], [text("", 24, INK, 7, True)])], active=False),
            obj("Scroll", [512, 325], [box(1024, 650),
                                       {"type": "ScrollArea", "content": "Scroll/Contenido", "visibleLength": 650}],
                [obj("Contenido", [0, 0])]),
            obj("FichasController", comps=[{"type": "FichasSelectorScript", "placeholder": "Ficha",
                                            "scroll": "Scroll"}])]


def notebooks_screen():
    return [title("CUADERNOS"),
            button("Atras", [60, 708], "menus", "atras", "Menu", "goToJuegos", [84, 84]),
            button("Casa", [964, 708], "menus", "casa", "AtrasSelector", "atras", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]),
            obj("Menu", comps=[{"type": "SelectorControllerScript"}]),
            obj("Cuaderno", [512, 400], [box(240, 180), ui(None, "click"),
                                         {"type": "NotebookItemController", "tituloCuaderno": "Cuaderno/Titulo",
                                          "image": "Cuaderno/Imagen"}],
                [obj("Imagen", [0, 0], [{"type": "Sprite", "order": 6}]),
                 obj("Titulo", [0, -120], [text("", 22, INK, 7, True)])], active=False),
            obj("CuadernosController", comps=[{"type": "SelectorTrimestreScript", "placeholder": "Cuaderno"}])]


def card_grid_screen():
    return [obj("Titulo", [512, 712], [text("", 40, BLUE, 20, True)]),
            button("Atras", [60, 708], "menus", "atras", "AtrasSelector", "atrasTrimestreSelector", [84, 84]),
            button("Casa", [964, 708], "menus", "casa", "GridController", "atras", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]),
            obj("Scroll", [512, 330], [box(1024, 660),
                                       {"type": "ScrollArea", "content": "Scroll/Contenido", "visibleLength": 660}],
                [obj("Contenido", [0, 0])]),
            obj("Tile", [190, 571], [box(196, 147), ui(None, "clickCard"),
                                     {"type": "CardItemController", "name": "Tile/Nombre",
                                      "cardSprite": "Tile/Miniatura"}],
                [obj("Miniatura", [0, 0], [{"type": "Sprite", "order": 6, "scale": 0.8}]),
                 obj("Nombre", [0, 60], [text("", 14, INK, 7, True)])], active=False),
            obj("GridController", comps=[{"type": "SelectorCuadernosControllerScript", "placeholder": "Tile",
                                          "title": "Titulo", "manualScrollableArea": "Scroll"}])]


def maze_card():
    return [title("LABERINTO"),
            obj("Icono", [512, 384], [sprite("menus", "laberinto", 10)], scale=2),
            obj("Aviso", [512, 220], [text("Pronto podrás jugar aquí.", 28, INK, 20)]),
            button("BackButton", [60, 708], "viewer", "back", "Laberinto", "atras", [64, 64]),
            obj("Laberinto", comps=[{"type": "LaberintoCardScript"}])]


# ---- worksheet browser (a 2048 x 1536 camera: pages are shown at 0.77 of their pixels) ----
def browser_screen():
    D = (2048, 1536)
    S = 1.7

    def b(name, pos, spr, handler, size=(96, 96), atlas="menus_visor", target="Visor", active=None, order=10):
        return button(name, pos, atlas, spr, target, handler, list(size), scale=S, active=active, order=order)

    resources = []
    for i in range(4):
        resources.append(obj("Boton%d" % (i + 1), [1024, 1050 - 200 * i],
                             [sprite("menus_visor", 16, 52), box(300, 90), ui(None, "goTo"),
                              {"type": "ResourcesGoScript"}],
                             [obj("Etiqueta", [0, 0], [text("", 30, WHITE, 53, True, maxWidth=280)])],
                             active=False, scale=1.8))
    objs = [
        obj("Nombre", [1024, 1470], [text("", 64, BLUE, 20, True)]),
        obj("FichaNum", [1024, 1370], [text("", 48, INK, 20, True)]),
        obj("Pagina", [1024, 700], [{"type": "Sprite", "order": 1}]),
        obj("Painter", [0, 0], [{"type": "CanvasPainter", "area": [235, 108, 1577, 1183], "order": 3}]),
        obj("PaintDetail", comps=[{"type": "PaintToolDetail", "toolbox": "Visor", "gomaBtn": "Goma"}]),
        b("Atras", [110, 1440], "atras", "atrasFicha", (84, 84), "menus"),
        b("Favorito", [1940, 1440], 6, "toogleFav"),
        b("Anterior", [118, 700], "anterior", "atras", atlas="menus"),
        b("Siguiente", [1930, 700], "siguiente", "adelante", atlas="menus"),
        b("Interactiva", [118, 1130], "interactiva", "goInteractiva"),
        b("Trazo", [118, 960], "trazo", "goToTrazo"),
        b("Adaptacion", [118, 440], "adaptacion", "showAdaptacion"),
        b("Orientacion", [118, 270], "recursos", "showRecursosScene"),
        b("Reverso", [1930, 1130], 1, "showReverso"),
        b("InfoBoton", [1930, 960], "informacion", "toogleInfoScreen"),
        b("Goma", [1930, 270], 22, "Click_btnEraser"),
    ]
    # The paint menu along the foot of the page: tools, clear-all and the colours.
    tools = [("Rotulador", "rotulador", "Visor", "Click_btnRotu"), ("Lapiz", "lapiz", "Visor", "Click_btnPencil"),
             ("Cera", "cera", "Visor", "Click_btnWax"), ("Borrar", "borrar", "PaintDetail", "borrarTodo")]
    colours = ["Gris", "Negro", "Naranja", "Marron", "Rojo", "Amarillo", "Celeste", "Verde", "Azul", "Rosa", "Morado"]
    x = 300
    for name, spr, target, handler in tools:
        objs.append(button(name, [x, 54], "menus_visor", spr, target, handler, [96, 96], scale=0.95))
        x += 100
    x += 30
    for c in colours:
        objs.append(button("Color" + c, [x, 54], "menus_visor", "color_" + c.lower(), "PaintDetail",
                           "selectPencilColor" + c, [80, 80], scale=1.1))
        x += 96
    # Stickers and backgrounds: their buttons after the colours, their panels over the foot of the page.
    objs += [
        obj("Fondo", [1024, 768, 20], [{"type": "Sprite", "order": 0}], active=False, scale=4),
        obj("SrikerPrefabFicha", [1024, 700, 8], [{"type": "Sprite", "order": 10},
                                                  {"type": "Sticker", "ImageSprite": "SrikerPrefabFicha",
                                                   "Painter": "Painter"}],
            [obj("Delete", [0, 0, -1], [sprite("paintparts", "delete", 12), box(40, 40),
                                         {"type": "UIItem", "target": "SrikerPrefabFicha",
                                          "onPress": "DeleteSticker"}])], active=False, scale=1.6),
    ]
    for name, spr, press, click, x in (("Pegatinas", "sticker", "Click_btnSticker", "toggleStickers", 1800),
                                       ("Fondos", "background", "Click_btnBg", "toggleBackgrounds", 1910)):
        objs.append(obj(name, [x, 54], [sprite("paintparts", spr, 10), box(64, 64),
                                        {"type": "UIItem", "target": "Visor", "onPress": press, "onClick": click}],
                        scale=1.5))
    stickers = [obj("Pegatina%d" % (i + 1), [-240 + 160 * i, 0], [
        {"type": "Sprite", "order": 51}, box(130, 130), {"type": "UIItem", "onPress": "CreateNewSticker"},
        {"type": "Sticker_MenuItem", "ItemSprite": "PanelPegatinas/Pegatina%d" % (i + 1),
         "Sticker": "SrikerPrefabFicha", "CPMenu": "Visor",
         "Path": "jar:file:///pupitre.apk!/assets/Paint/stickers/%s.png" % n}])
        for i, n in enumerate(("estrella", "corazon", "sol", "flor"))]
    backgrounds = [obj("Fondo%d" % (i + 1), [-160 + 160 * i, 0], [
        {"type": "Sprite", "order": 51}, box(130, 100), {"type": "UIItem", "onPress": "updateBackgroundImage"},
        {"type": "Background_MenuItem", "ItemSprite": "PanelFondos/Fondo%d" % (i + 1), "BackgroundImage": "Fondo",
         "CPMenu": "Visor", "Path": "jar:file:///pupitre.apk!/assets/Paint/fondos/fondo%d_menu.png" % (i + 1)}])
        for i in range(3)]
    for name, children in (("PanelPegatinas", stickers), ("PanelFondos", backgrounds)):
        # The panel takes presses itself, so a finger sliding on it paints nothing under it.
        objs.append(obj(name, [1024, 1010], [sprite("paintparts", "panel", 50, mode="sliced",
                                                    border=[0.25, 0.25, 0.25, 0.25], dimensions=[660, 160]),
                                             box(660, 160), {"type": "UIItem"}],
                        children, active=False, scale=2))
    objs += [
        obj("Recursos", [0, 0], None, [veil(D, catches=True), panel("Panel", [1024, 760], 900, 1000),
                                       obj("Titulo", [1024, 1180], [text("RECURSOS", 56, BLUE, 45, True)]),
                                       b("Cerrar", [1440, 1230], "cerrar", "showRecursosScene", (72, 72), "menus", order=45)]
            + resources, active=False),
        obj("Info", [0, 0], [{"type": "InfoScreenScript", "placeholder": "Info/Imagen", "fondoBlanco": "Info/Fondo"}],
            [veil(D, catches=True), obj("Fondo", [1024, 740], [sprite("menus", "panel", 41, mode="sliced",
                                                         border=[0.25, 0.25, 0.25, 0.25], dimensions=[900, 700])]),
             obj("Imagen", [1024, 740], [{"type": "Sprite", "order": 42}]),
             b("Cerrar", [1480, 1080], "cerrar", "close", (72, 72), "menus", target="Info", order=45)], active=False),
        obj("Visor", comps=[{"type": "ControllerPaintMenu", "Painter": "Painter"}, {
            "type": "VisorFichasScript", "controllerPintar": "Visor", "name": "Nombre", "fichaNum": "FichaNum", "placeholder": "Pagina",
            "atrasButton": "Anterior", "painter": "Painter", "adelanteButton": "Siguiente", "favorito": "Favorito",
            "reversoImage": "Reverso", "botonesRecursos": ["Recursos/Boton%d" % (i + 1) for i in range(4)],
            "orientacion": "Orientacion", "trazo": "Trazo", "adaptacionCirriular": "Adaptacion",
            "recursosScene": "Recursos", "interactivaBtn": "Interactiva", "rubberButton": "Goma",
            "infoScreen": "Info"}, {"type": "PaintPanels", "stickerPanel": "PanelPegatinas",
                                    "backgroundPanel": "PanelFondos"}]),
    ]
    return objs, D


# ---- media viewers ----
def story_screen():
    # The frame of a double page is 1034 units wide: a wider camera keeps the page buttons beside it.
    cx, cy = 640, 380
    return [obj("Marco", [cx, cy], [sprite("menus", "pixel_marco", 1, scale=0.5)], scale=[524, 494, 1]),
            obj("Pagina", [cx, cy], [{"type": "Sprite", "order": 2}]),
            button("Anterior", [52, cy], "menus", "anterior", "Cuento", "atras", [96, 96], scale=0.8),
            button("Siguiente", [1228, cy], "menus", "siguiente", "Cuento", "adelante", [96, 96], scale=0.8),
            button("Atras", [60, 742], "menus", "atras", "AtrasSelector", "atrasEnciclopedia", [84, 84]),
            button("Video", [1220, 742], "menus", "video", "Cuento", "goToVideo", [84, 84]),
            button("Imprimir", [1126, 742], "menus", "imprimir", "Cuento", "imprimir", [84, 84], active=False),
            obj("Titulo", [cx, 742], [text("CUENTO", 40, BLUE, 20, True)]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]),
            obj("Cuento", comps=[{"type": "VisorCuentosControllerScript", "placeholder": "Pagina",
                                  "adelanteButton": "Siguiente", "atrasButton": "Anterior",
                                  "storyFrameSprite": "Marco", "botonImprimir": "Imprimir"}])]


def pictos_screen():
    return [title("PICTOGRAMAS"),
            button("Atras", [60, 708], "menus", "atras", "AtrasSelector", "atrasSelectorCanciones", [84, 84]),
            button("SonidoBoton", [964, 708], "menus_pictos", 23, "Pictos", "toogleSound", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]),
            obj("Sonido", comps=[{"type": "AudioSource"}]),
            obj("Picto", [0, 0], [{"type": "Sprite", "order": 5}, box(110, 110, [55, 55]), ui(None, "openImage"),
                                  {"type": "PictoImageScript", "imagen": "Picto"}], active=False),
            obj("Mostrar", [0, 0], [box(2048, 2048), ui("Pictos", "closeImage")],
                [veil((1024, 768)), panel("Panel", [512, 384], 520, 600),
                 obj("Imagen", [375, 200], [{"type": "Sprite", "order": 42}], scale=2.5),
                 obj("Texto", [512, 150], [text("", 44, INK, 43, True)]),
                 button("Cerrar", [740, 650], "menus", "cerrar", "Pictos", "closeImage", [72, 72], order=43)],
                active=False),
            obj("Pictos", comps=[{"type": "PictogramasScript", "prefabPicto": "Picto", "sonido": "Sonido",
                                  "mostrarLetraImagen": "Mostrar/Imagen", "mostrarLetraTexto": "Mostrar/Texto",
                                  "mostrarLetra": "Mostrar", "soundButton": "SonidoBoton"}])]


def dictionary_screen():
    return [title("DICCIONARIO"),
            button("Atras", [60, 708], "menus", "atras", "AtrasSelector", "atrasSelectorCanciones", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}]),
            obj("Audio", comps=[{"type": "AudioSource"}]),
            obj("LetraGrande", [200, 590], [sprite("diccionario", "A_big", 10)], scale=0.8),
            obj("Letra", [0, 0], [sprite("diccionario", "A", 11), box(64, 54), ui(None, "selected"),
                                  {"type": "letraPrefab", "fondoletra": "Letra/Fondo"}],
                [obj("Fondo", [0, 0], [sprite("diccionario", "resalte", 10)])], active=False),
            obj("imagenesLetra", [0, 0], [sprite("diccionario", "a_01", 11), box(150, 150), ui(None, "openImage"),
                                          {"type": "ImageLetraScript"}], active=False),
            obj("Mostrar", [0, 0], [box(2048, 2048), ui("Diccionario", "closeImage")],
                [veil((1024, 768)), panel("Panel", [512, 384], 520, 600),
                 obj("Imagen", [512, 420], [sprite("diccionario", "a_01", 42)], scale=2.4),
                 obj("Texto", [512, 150], [text("", 48, INK, 43, True)]),
                 button("Cerrar", [740, 650], "menus", "cerrar", "Diccionario", "closeImage", [72, 72], order=43)],
                active=False),
            obj("Diccionario", comps=[{"type": "DiccionarioVisualScript", "prefabLetra": "Letra",
                                       "letraGrande": "LetraGrande", "prefabImagen": "imagenesLetra",
                                       "mostrarLetra": "Mostrar", "letraAudio": "Audio",
                                       "mostrarLetraImagen": "Mostrar/Imagen",
                                       "mostrarLetraTexto": "Mostrar/Texto"}])]


def book_screen():
    objs = [title("LIBRO MÓVIL"),
            button("Atras", [60, 708], "menus", "atras", "AtrasSelector", "atrasSelectorCanciones", [84, 84]),
            obj("AtrasSelector", comps=[{"type": "AtrasSelectorScript"}])]
    for k in range(1, 6):
        y = 620 - 115 * (k - 1)
        objs.append(obj("Tira%d" % k, [512, y], [sprite("libro", "0%d_01" % k, 5)]))
        objs.append(button("Abajo%d" % k, [240, y], "menus", "anterior", "Libro", "down%d" % k, [96, 96], scale=0.8))
        objs.append(button("Arriba%d" % k, [784, y], "menus", "siguiente", "Libro", "up%d" % k, [96, 96], scale=0.8))
    objs.append(obj("Libro", comps=[{"type": "LibroMovilScript", "img1": "Tira1", "img2": "Tira2", "img3": "Tira3",
                                     "img4": "Tira4", "img5": "Tira5"}]))
    return objs


def main():
    lv = level_screen()
    for n in ("UnitSelector", "AgeSelector", "MainMenu_scene"):
        write(n, lv)
    write("Empty_scene", [])
    write("JuegosSelectorScene", games_screen())
    write("SelectorFichasScene", resources_screen())
    write("FichasSelector", thumbnails_screen())
    write("SelectorTrimesteScene", notebooks_screen())
    write("SelectorCuadernosScene", card_grid_screen())
    write("CreateTextScene", simple_screen("TEXTOS", "generador"))
    write("AlumnosScene", simple_screen("ALUMNOS", "alumnos"))
    write("Laberinto", maze_card())
    objs, design = browser_screen()
    write("VisorFichasScene", objs, design)
    write("CuentosScene", story_screen(), (1280, 800))
    write("PictosScene", pictos_screen())
    write("DiccionarioScene", dictionary_screen())
    write("LibroScene", book_screen())


main()
