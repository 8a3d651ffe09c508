// Building the frame's draw list.
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine::render {

// Appends drawing commands in the order they are to be replayed, so a clip affects what is added
// after it. Triangles are the exception to one command per call: they join the last command when
// that also holds triangles of the same texture. The counting methods only read the finished list.
void DrawList::Clip(Rect r) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Clip;
    cmd.rect = r;
    commands.push_back(std::move(cmd));
}

void DrawList::Clear(Rect r, Color c) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Clear;
    cmd.rect = r;
    cmd.color = c;
    commands.push_back(std::move(cmd));
}

void DrawList::AddTriangles(const std::shared_ptr<Texture>& texture, const DrawVertex* v, size_t vertexCount,
                            const int* indices, size_t indexCount) {
    // Input that cannot form a triangle adds no command, so callers may pass empty batches.
    if (vertexCount == 0 || indexCount < 3) return;
    // Only the last command is considered for merging; joining an earlier one would change the
    // drawing order or move triangles across a clip.
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::Triangles ||
        commands.back().texture != texture) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Triangles;
        cmd.texture = texture;
        commands.push_back(std::move(cmd));
    }
    auto& cmd = commands.back();
    // Incoming indices count from 0 within their own batch and are shifted past the vertices
    // already there: after a first quad of 4, a second quad's 0, 1, 2 become 4, 5, 6.
    int base = static_cast<int>(cmd.vertices.size());
    cmd.vertices.insert(cmd.vertices.end(), v, v + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) cmd.indices.push_back(base + indices[i]);
}

void DrawList::AddText(std::string text, Vector2 position, float pixelSize, Color c, TextAlignment a,
                       bool bold, float rotationDegrees) {
    // The negated comparison rejects a size that is not a number as well as zero and negative
    // ones.
    if (text.empty() || !(pixelSize > 0)) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.color = c;
    cmd.text = std::move(text);
    cmd.position = position;
    cmd.pixelSize = pixelSize;
    cmd.alignment = a;
    cmd.bold = bold;
    cmd.rotation = rotationDegrees;
    commands.push_back(std::move(cmd));
}

size_t DrawList::TriangleCount() const {
    size_t n = 0;
    for (auto& c : commands)
        if (c.kind == DrawCommand::Kind::Triangles) n += c.indices.size() / 3;
    return n;
}

size_t DrawList::Count(DrawCommand::Kind kind) const {
    return static_cast<size_t>(
        std::count_if(commands.begin(), commands.end(), [kind](auto& c) { return c.kind == kind; }));
}

}  // namespace engine::render
