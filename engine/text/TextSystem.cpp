/*
 * Collects pointers to texts through Add and Remove and draws them in one pass per Render call.
 * Initialize and Shutdown must be paired, because the registration passes this object's address.
 */
#include "engine/text/TextSystem.h"

#include "engine/registry/ComponentRegister.h"
#include "engine/text/Text.h"
#include "graphics/renderer/Renderer.h"

#include <GL/glew.h>
#include <algorithm>

void TextSystem::Initialize() {
    ComponentRegister::Instance().AddSystem(this, Text::GetType());
}

void TextSystem::Shutdown() {
    ComponentRegister::Instance().RemoveSystem(this, Text::GetType());
}

void TextSystem::Add(Component* component) {
    if (auto* text = dynamic_cast<Text*>(component)) {
        texts.push_back(text);
    }
}

// Each stored text is converted up to Component for the comparison, so the argument itself is
// never cast down.
void TextSystem::Remove(Component* component) {
    auto found = std::find_if(texts.begin(), texts.end(),
                              [component](Text* text) { return static_cast<Component*>(text) == component; });
    if (found != texts.end()) {
        texts.erase(found);
    }
}

void TextSystem::OnUpdate(float /*dt*/) {}

void TextSystem::Render(Renderer* renderer) {
    if (renderer == nullptr || texts.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (Text* text : texts) {
        text->Render(*renderer);
    }
    // Blending ends up off whatever its state was before the call.
    glDisable(GL_BLEND);
}
