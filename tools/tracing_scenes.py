#!/usr/bin/env python3
"""Writes the screens of the tracing and my-images family to assets/scenes/: "TrazoViewer",
"TrazoInteractivoViewer", "TrazoSelector", "Trazo" (the tracing card with its paint tools and camera) and
"MisImagenesActivityViewer". Run again after changing a layout."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes")
BLUE = [0, 0.584, 0.863, 1]
DARK = [0.2, 0.2, 0.2, 1]


def obj(name, pos=None, comps=None, children=None, active=True):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def sprite(name, order, atlas="Atlases/paint", **kw):
    d = {"type": "Sprite", "atlas": atlas, "sprite": name, "order": order}
    d.update(kw)
    return d


def button(name, pos, icon, target, handler, size=72, atlas="Atlases/paint", order=30, extra=None):
    comps = [sprite(icon, order, atlas), {"type": "BoxCollider", "size": [size, size]},
             {"type": "UIItem", "target": target, "onRelease": handler}]
    return obj(name, pos, comps + (extra or []))


def back_button(target, handler):
    return button("BackButton", [60, 708, 0], "back", target, handler, 64, "Atlases/viewer")


def text(value, size, color=DARK, order=62, **kw):
    d = {"type": "TextMesh", "text": value, "size": size, "color": color, "order": order}
    d.update(kw)
    return d


def info_box(target, handler, title, description):
    return obj("InfoBox", [512, 384, 0], [
        {"type": "InfoBoxScript", "txtTitle": "InfoBox/Box/Title", "txtDescription": "InfoBox/Box/Description",
         "sprLayerBackground": "InfoBox/Layer", "audioSourceInfoBox": "InfoBox",
         "audioInstruccionesFicha": "InfoBox/Narration", "audioShow": "audios/core/infoShow",
         "audioHide": "audios/core/infoHide", "timeIn": 0.3, "timeOut": 0.2},
        {"type": "AudioSource"}], [
        obj("Layer", None, [
            {"type": "Sprite", "atlas": "Atlases/core", "sprite": "layer", "mode": "tiled",
             "dimensions": [1024, 768], "order": 60},
            {"type": "BoxCollider", "size": [1024, 768]},
            {"type": "UIItem", "target": target, "onRelease": handler}]),
        obj("Box", None, [
            {"type": "Sprite", "atlas": "Atlases/core", "sprite": "panel", "mode": "sliced",
             "border": [0.25, 0.25, 0.25, 0.25], "dimensions": [720, 420], "order": 61},
            {"type": "BoxCollider", "size": [720, 420]},
            {"type": "UIItem", "target": target, "onRelease": handler}], [
            obj("Title", [0, 140, 0], [text(title, 44, BLUE, bold=True, maxWidth=660)]),
            obj("Description", [0, -20, 0], [text(description, 32, maxWidth=640, lineSpacing=1.2)]),
            obj("Star", [0, -160, 0], [sprite("star", 62, "Atlases/core", scale=1.5)])]),
        obj("Narration", None, [{"type": "AudioSource"}])], active=False)


def tracing_common(controller, exito_at=(820, 560)):
    """Picture, painter, paint menu, hand, success, stroke-done effect and the resume marker."""
    return [
        obj("Placeholder", [-171, 0, 0], [{"type": "Sprite", "order": 0}]),
        obj("Painter", [0, 0, 0], [{"type": "CanvasPainter", "area": [0, 0, 1024, 768], "order": 5}]),
        obj("PaintMenu", None, [{"type": "ControllerPaintMenu", "Painter": "Painter"},
                                {"type": "PaintPanels", "stickerPanel": "PanelPegatinas",
                                 "backgroundPanel": "PanelFondos"}]),
        obj("Mano", [700, 300, 1], [sprite("hand", 40, scale=1.6)], active=False),
        obj("Exito", [exito_at[0], exito_at[1], 0], [sprite("success", 45)], [
            obj("Texto", [0, -120, 0], [text("¡Muy bien!", 44, BLUE, order=46, bold=True)])], active=False),
        obj("Acierto", [0, 0, 0], [sprite("sparkle", 35), {"type": "AudioSource", "clip": "audios/core/estrella"},
                                   {"type": "Particles", "count": 16, "lifetime": 0.6, "speed": 160, "size": 10,
                                    "color": [1, 0.85, 0.2, 1], "order": 36}], active=False),
        obj("UltimoPunto", [0, 0, 0], [sprite("resume", 38)], active=False),
    ]


PAINT = "jar:file:///pupitre.apk!/assets/Paint/"


def paint_panels():
    """The paint menu's sticker and background buttons, their panels, the sticker template and the
    background behind the page."""
    def panel(name, cells):
        # The panel takes presses itself, so a finger sliding on it paints nothing under it.
        return obj(name, [440, 90, 0], [sprite("panel", 20, "Atlases/paintparts", mode="sliced",
                                               border=[0.25, 0.25, 0.25, 0.25], dimensions=[660, 160]),
                                        {"type": "BoxCollider", "size": [660, 160]}, {"type": "UIItem"}],
                   cells, active=False)

    stickers = [obj("Pegatina%d" % (i + 1), [-240 + 160 * i, 0, 0], [
        {"type": "Sprite", "order": 21}, {"type": "BoxCollider", "size": [130, 130]},
        {"type": "UIItem", "onPress": "CreateNewSticker"},
        {"type": "Sticker_MenuItem", "ItemSprite": "PanelPegatinas/Pegatina%d" % (i + 1), "Sticker": "Pegatina",
         "CPMenu": "PaintMenu", "Path": PAINT + "stickers/" + name + ".png"}])
        for i, name in enumerate(["estrella", "corazon", "sol", "flor"])]
    backgrounds = [obj("Fondo%d" % (i + 1), [-160 + 160 * i, 0, 0], [
        {"type": "Sprite", "order": 21}, {"type": "BoxCollider", "size": [130, 100]},
        {"type": "UIItem", "onPress": "updateBackgroundImage"},
        {"type": "Background_MenuItem", "ItemSprite": "PanelFondos/Fondo%d" % (i + 1), "BackgroundImage": "Fondo",
         "CPMenu": "PaintMenu", "Path": PAINT + "fondos/fondo%d_menu.png" % (i + 1)}]) for i in range(3)]
    return [
        dict(obj("Fondo", [512, 384, 20], [{"type": "Sprite", "order": -1}], active=False), scale=[2, 2, 1]),
        obj("Pegatina", [512, 400, 8], [{"type": "Sprite", "order": 10},
                                        {"type": "Sticker", "ImageSprite": "Pegatina", "Painter": "Painter"}], [
            obj("Delete", [0, 0, -1], [sprite("delete", 12, "Atlases/paintparts"),
                                       {"type": "BoxCollider", "size": [40, 40]},
                                       {"type": "UIItem", "target": "Pegatina", "onPress": "DeleteSticker"}])],
            active=False),
        obj("Pegatinas", [880, 70, 0], [sprite("sticker", 20, "Atlases/paintparts"),
                                        {"type": "BoxCollider", "size": [64, 64]},
                                        {"type": "UIItem", "target": "PaintMenu", "onPress": "Click_btnSticker",
                                         "onClick": "toggleStickers"}]),
        obj("Fondos", [970, 70, 0], [sprite("background", 20, "Atlases/paintparts"),
                                     {"type": "BoxCollider", "size": [64, 64]},
                                     {"type": "UIItem", "target": "PaintMenu", "onPress": "Click_btnBg",
                                      "onClick": "toggleBackgrounds"}]),
        panel("PanelPegatinas", stickers),
        panel("PanelFondos", backgrounds),
    ]


def viewer_fields():
    return {"mano": "Mano", "exito": "Exito", "acierto": "Acierto", "menu": "PaintMenu",
            "placeholder": "Placeholder", "painter": "Painter", "ultimoPunto": "UltimoPunto"}


def write(name, objects):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"design": [1024, 768], "objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")


write("TrazoViewer", tracing_common("Controller") + paint_panels() + [
    obj("Controller", None, [dict({"type": "TrazosViewerScript"}, **viewer_fields())]),
    back_button("Controller", "atrasFicha"),
])

write("TrazoInteractivoViewer", tracing_common("Controller", (780, 580)) + paint_panels() + [
    obj("Titulo", [420, 730, 0], [text("", 34, BLUE, order=20, bold=True)]),
    obj("Controller", None, [dict({"type": "TrazosInteractivaViewerScript", "titulo": "Titulo", "info": "InfoBox"},
                                  **viewer_fields())]),
    back_button("Controller", "atrasFicha"),
    button("InfoButton", [960, 708, 0], "info", "Controller", "showInfoBox", 64),
    info_box("Controller", "hideInfoBox", "Traza con el dedo",
             "Mira la mano y sigue el camino desde el punto verde hasta el rojo."),
])

write("TrazoSelector", [
    obj("Titulo", [512, 700, 0], [text("Elige un trazo", 48, BLUE, order=5, bold=True)]),
    obj("Mini", [0, 0, 0], [sprite("trazo_u1_1_mini", 1, "Atlases/trazos"),
                            {"type": "BoxCollider", "size": [180, 130]},
                            {"type": "UIItem", "onRelease": "goToTrazo"},
                            {"type": "TrazoMiniScript", "miniatura": "Mini"}], active=False),
    obj("Controller", None, [{"type": "TrazosSelectorScript", "miniatura": "Mini"}]),
    # Back to the resource menu, as the other resource screens go.
    obj("AtrasSelector", None, [{"type": "AtrasSelectorScript"}]),
    back_button("AtrasSelector", "atrasVisorFichas"),
])

# The tracing card: page picture, painting, and on the right the pencil box with the paint tools.
tools = []
for i, (icon, handler) in enumerate([("rotu", "Click_btnRotu"), ("pencil", "Click_btnPencil"),
                                     ("wax", "Click_btnWax"), ("eraser", "Click_btnEraser")]):
    tools.append(button("Btn_" + icon, [0, 276 - 84 * i, 0], icon, "PaintController", handler))
for i, (icon, handler) in enumerate([("tip_small", "selectSmallTip"), ("tip_medium", "selectMediumTip"),
                                     ("tip_big", "selectBigTip")]):
    tools.append(button("Btn_" + icon, [-60 + 60 * i, -62, 0], icon, "PaintController", handler, 56))
# Colours, two rows of three under the undo and clear buttons.
for i, (name, rgb) in enumerate([("Rojo", (1, 0, 0)), ("Azul", (0, 0.4, 1)), ("Verde", (0.2, 0.7, 0.2)),
                                 ("Amarillo", (1, 0.85, 0)), ("Negro", (0, 0, 0)), ("Rosa", (1, 0.4, 0.7))]):
    tools.append(obj("Color" + name, [-60 + 60 * (i % 3), -209 - 50 * (i // 3), 0], [
        sprite("swatch", 30, color=list(rgb) + [1]), {"type": "BoxCollider", "size": [48, 48]},
        {"type": "UIItem", "target": "PaintController", "onRelease": "selectPencilColor" + name}]))
tools.append(button("Btn_undo", [-42, -148, 0], "undo", "PaintController", "UnDo"))
tools.append(button("Btn_clear", [42, -148, 0], "clear", "PaintController", "Click_Clear"))
write("Trazo", [
    obj("Background", [512, 384, 0], [{"type": "Sprite", "order": -1, "enabled": False}]),
    obj("ContainerPages"),
    obj("Painter", [0, 0, 0], [{"type": "CanvasPainter", "area": [0, 0, 820, 768], "order": 5}]),
    obj("PaintController", None, [{"type": "TrazoController", "currentPainter": "Painter"},
                                  {"type": "PaintToolDetail", "toolbox": "PaintController"}]),
    obj("containerPencil", [922, 384, 0], [sprite("panel", 10, mode="sliced", border=[0.3, 0.3, 0.3, 0.3],
                                                  dimensions=[196, 760]),
                                           {"type": "BoxCollider", "size": [204, 768]}], tools),
] + [
    button("CameraButton", [922, 56, 0], "camera", "Capture", "capture"),
    obj("Capture", None, [{"type": "HiResScreenShots", "go_Menu": "containerPencil", "go_RotuMenu": "containerPencil/Btn_rotu",
                           "go_PencilMenu": "containerPencil/Btn_pencil", "go_WaxMenu": "containerPencil/Btn_wax",
                           "go_EraserMenu": "containerPencil/Btn_eraser",
                           "backButton": "BackButton", "cameraButton": "CameraButton"},
                          {"type": "PaintingCapture", "shots": "Capture", "painter": "Painter"}]),
    obj("TrazoController", None, [{"type": "TrazoScript", "painter": "PaintController",
                                   "sprBackground": "Background", "controller": "TrazoController",
                                   "infoBoxPrefab": "InfoBox", "audioSourceSuccess": "TrazoController/Success",
                                   "audioSourceFail": "TrazoController/Fail",
                                   "audioSourceBounce": "TrazoController/Bounce",
                                   "audioSourceMulti": "TrazoController/Multi"}], [
        obj("Success", None, [{"type": "AudioSource", "clip": "audios/core/exito"}]),
        obj("Fail", None, [{"type": "AudioSource", "clip": "audios/core/fallo"}]),
        obj("Bounce", None, [{"type": "AudioSource", "clip": "audios/core/infoHide"}]),
        obj("Multi", None, [{"type": "AudioSource"}])]),
    back_button("TrazoController", "goBack"),
    info_box("TrazoController", "clickInfoBox", "", ""),
])

write("MisImagenesActivityViewer", [
    obj("Fondo", [512, 384, 0], [{"type": "Sprite", "order": 0}]),
    obj("MarcoTemplate", [0, 0, 0], [
        {"type": "BoxCollider", "size": [300, 260]},
        {"type": "UIItem", "onRelease": "openImageDialog"},
        {"type": "InsertImageScript", "imagen": "MarcoTemplate/Imagen"}], [
        obj("Borde", None, [sprite("field", 1, mode="sliced", border=[0.3, 0.3, 0.4, 0.4], dimensions=[310, 270])]),
        obj("Mas", None, [sprite("frame", 2)]),
        obj("Imagen", None, [{"type": "Sprite", "order": 3}], active=False)], active=False),
    obj("TextoTemplate", [0, 0, 0], [
        {"type": "BoxCollider", "size": [600, 70]},
        {"type": "UIItem", "onRelease": "focus"},
        {"type": "TextField", "label": "TextoTemplate/Texto", "unselected": "TextoTemplate/Normal",
         "selected": "TextoTemplate/Elegido", "maxLength": 30}], [
        obj("Normal", None, [sprite("field", 1, mode="sliced", border=[0.3, 0.3, 0.4, 0.4], dimensions=[600, 70])]),
        obj("Elegido", None, [sprite("field_sel", 1, mode="sliced", border=[0.3, 0.3, 0.4, 0.4],
                                     dimensions=[600, 70])], active=False),
        obj("Texto", None, [text("", 36, order=2)])], active=False),
    obj("Exito", [512, 384, 0], [sprite("success", 45)], active=False),
    obj("Controller", None, [{"type": "MIsImagenesActivityScript", "fondo": "Fondo", "info": "InfoBox",
                              "anyadirPrefab": "MarcoTemplate", "textoPrefab": "TextoTemplate", "exito": "Exito"}]),
    back_button("Controller", "atrasFicha"),
    button("InfoButton", [960, 708, 0], "info", "Controller", "showInfoBox", 64),
    info_box("Controller", "hideInfoBox", "Mis imágenes",
             "Toca un marco para poner una foto y escribe tu nombre."),
])
