#include "platform/render/detail/WindowRenderer.h"

// In a page SDL draws through WebGL, the only way to the canvas at its full pixel density
// (the software renderer fills the canvas at one pixel per CSS pixel); when the browser itself
// rasterizes WebGL in software, that is still its best way.
bool WindowRenderer::OnlySoftwareGl() {
    return false;
}

// The canvas keeps the drawing context it is first given, and the software renderer fills only a
// quarter of a high-density canvas: WebGL from the first frame.
bool WindowRenderer::SoftwareFirstFrameHelps() {
    return false;
}
