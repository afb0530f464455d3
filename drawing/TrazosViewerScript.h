#pragma once
#include "drawing/TraceSheetViewer.h"

// The tracing sheet screen: a unit's sheet, its hand demonstration, then the strokes to follow.
class TrazosViewerScript : public TraceSheetViewer {
    ENG_COMPONENT(TrazosViewerScript)
public:
    void start() override;
    void update() override;
    void atrasFicha();

    // "mano", "exito", "acierto", "menu", "placeholder", "painter", "ultimoPunto" (object paths).
    void load(const eng::Json& d, eng::LoadContext& ctx) override { loadViewer(d, ctx); }
    void remap(const eng::CloneMap& map) override { remapViewer(map); }
    const eng::HandlerTable& handlers() const override;

private:
    eng::Step handDemo();
    std::string sheetFile(const std::string& suffix) const;
};

// The interactive tracing screen of a special worksheet: its instruction box opens first, and a success
// picture may show before the success object.
class TrazosInteractivaViewerScript : public TraceSheetViewer {
    ENG_COMPONENT(TrazosInteractivaViewerScript)
public:
    eng::Ref<eng::GameObject> titulo; // carries the title text
    eng::Ref<eng::GameObject> info;   // carries the instruction box
    bool accionAntesExito = false;
    bool acabado = false;

    void start() override;
    void update() override;
    void hideInfoBox();
    void showInfoBox();
    void goToMainView();
    void atrasFicha() { goToMainView(); }

    void load(const eng::Json& d, eng::LoadContext& ctx) override;
    void remap(const eng::CloneMap& map) override;
    const eng::HandlerTable& handlers() const override;

private:
    eng::Step handDemo();
    eng::Step successSequence();
    std::string folderFile(const std::string& name) const;
};
