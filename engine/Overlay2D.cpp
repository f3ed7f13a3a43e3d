/*
 * Keeps a list of registered sources in the order they were added, and uses it both to draw them
 * back to front and to find which one a press belongs to. Sources are held as plain pointers, so
 * each must be removed before it is destroyed.
 */
#include "engine/Overlay2D.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Overlay2DSource*>& Sources() {
    static std::vector<Overlay2DSource*> sources;
    return sources;
}
}  // namespace

void Overlay2D::Add(Overlay2DSource* s) {
    if (std::find(Sources().begin(), Sources().end(), s) == Sources().end()) Sources().push_back(s);
}
void Overlay2D::Remove(Overlay2DSource* s) {
    std::erase(Sources(), s);
}

void Overlay2D::BuildAll(DrawList2D& list, glm::ivec2 screenSize) {
    list.Clear();
    // Sorts a copy, keeping the registration order that SourceAt relies on to settle ties.
    auto sources = Sources();
    std::stable_sort(sources.begin(), sources.end(), [](Overlay2DSource* a, Overlay2DSource* b) {
        return a->overlayOrder() < b->overlayOrder();
    });
    for (Overlay2DSource* s : sources) s->BuildOverlay(list, screenSize);
}

Overlay2DSource* Overlay2D::SourceAt(glm::vec2 p) {
    Overlay2DSource* top = nullptr;
    for (Overlay2DSource* s : Sources())
        if ((!top || s->overlayOrder() >= top->overlayOrder()) && s->TakesPointerAt(p)) top = s;
    return top;
}

bool Overlay2D::PointerOverWidget(glm::vec2 p) {
    return std::any_of(Sources().begin(), Sources().end(),
                       [p](Overlay2DSource* s) { return s->TakesPointerAt(p); });
}

}  // namespace engine
