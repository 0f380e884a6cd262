/*
 * Walks the active canvases and hands their images and texts to the painter as rectangles in
 * canvas units plus a transform to the screen. An image passes through aspect fitting, then fill
 * cutting, then drawing; a text is first rescaled to whole glyph pixels. Each helper returns
 * whether it drew, and Draw adds these up.
 */
#include "platform/render/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/detail/Painter.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UILayout.h"

namespace {
// The part of the rectangle (and of the sprite) a filled image shows.
bool CutForFill(const Image& image, UIRect& rect, PixelRect& source) {
    if (image.type != ImageType::Filled) return true;
    // Rectangle and source shrink by the same share, so the picture is cut and not squeezed. At
    // 0.25, a 100 pixel wide source keeps 25 and a 40 unit wide rectangle keeps 10; with
    // fillOrigin 1 both keep their far end, and source.x moves by 75.
    float f = Mathf::Clamp01(image.fillAmount);
    if (f <= 0) return false;
    if (image.fillMethod == FillMethod::Horizontal) {
        int shown = static_cast<int>(std::lround(source.width * f));
        float width = rect.width() * f;
        if (image.fillOrigin == 1) {
            rect.xMin = rect.xMax - width;
            source.x += source.width - shown;
        } else {
            rect.xMax = rect.xMin + width;
        }
        source.width = shown;
    } else {
        int shown = static_cast<int>(std::lround(source.height * f));
        float height = rect.height() * f;
        if (image.fillOrigin == 1) {
            rect.yMin = rect.yMax - height;
            source.y += source.height - shown;
        } else {
            rect.yMax = rect.yMin + height;
        }
        source.height = shown;
    }
    return true;
}

void FitAspect(const Sprite& sprite, UIRect& rect) {
    Vector2 size = sprite.pixelSize();
    // Sizes without area leave the rectangle as it is, which also keeps the division below from
    // meeting zero.
    if (size.x <= 0 || size.y <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
    // The smaller ratio makes the whole sprite fit. A 200 by 100 sprite in a 100 by 100 rectangle
    // gets scale 0.5 and fills a centred 100 by 50.
    float scale = std::min(rect.width() / size.x, rect.height() / size.y);
    Vector2 centre = rect.center();
    Vector2 half = size * (scale * 0.5f);
    rect = {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
}

bool DrawImage(Painter& painter, const Image& image, const UINode& node) {
    Color color = image.DrawnColor();
    if (color.a <= 0) return false;
    UIRect rect = node.rect;
    // Fitting comes before the fill cut because it measures the whole sprite; fitting a rectangle
    // already cut would shrink the picture instead of hiding part of it.
    if (image.sprite && image.preserveAspect) FitAspect(image.sprite, rect);
    PixelRect source = image.sprite.rect();
    if (!CutForFill(image, rect, source)) return false;
    if (!image.sprite) {
        if (!image.sprite.IsNone()) return false;  // a sprite that failed to load draws nothing
        painter.FillRect(node.toScreen, rect, color);
        return true;
    }
    painter.DrawTexture(*image.sprite.texture(), source, node.toScreen, rect, color);
    return true;
}

bool DrawUIText(Painter& painter, const Text& text, const UINode& node) {
    if (text.text.empty() || text.fontSize <= 0) return false;
    // Glyphs get a whole pixel size, so the layout must use the rounded ratio and not canvasScale.
    // Font size 20 at scale 1.27 gives 25 pixels and 1.25 layout units per canvas unit: a box 200
    // wide becomes 250, and toScreen scales it back by 0.8.
    int pixels = static_cast<int>(std::lround(text.fontSize * node.canvasScale));
    if (pixels < 1) return false;
    // Layout space: one unit per glyph pixel.
    float layoutPerCanvas = pixels / static_cast<float>(text.fontSize);
    TextRequest request;
    request.text = text.text;
    request.font = text.font;
    request.pixelSize = pixels;
    request.color = text.DrawnColor();
    request.anchor = text.alignment;
    request.lineSpacing = text.lineSpacing;
    float inverse = 1 / layoutPerCanvas;
    request.toScreen = node.toScreen * Affine2D{inverse, 0, 0, inverse, 0, 0};
    request.box = {node.rect.xMin * layoutPerCanvas, node.rect.yMin * layoutPerCanvas,
                   node.rect.xMax * layoutPerCanvas, node.rect.yMax * layoutPerCanvas};
    if (text.horizontalOverflow == HorizontalWrapMode::Wrap)
        request.wrapWidth = request.box.width();
    painter.DrawText(request);
    return true;
}
}  // namespace

int CanvasPass::Draw(Painter& painter) {
    int drawn = 0;
    for (Canvas* canvas : UILayout::ActiveCanvases())
        UILayout::Visit(*canvas, [&](GameObject& object, const UINode& node) {
            for (auto& c : object.components()) {
                // Destroyed components can still be in the list, so they are passed over here.
                if (c->IsDestroyed() || !c->enabled()) continue;
                if (auto* image = dynamic_cast<Image*>(c.get()))
                    drawn += DrawImage(painter, *image, node) ? 1 : 0;
                else if (auto* text = dynamic_cast<Text*>(c.get()))
                    drawn += DrawUIText(painter, *text, node) ? 1 : 0;
            }
        });
    return drawn;
}
