/*
 * Registers the sprite component with its reflected fields and computes the world corners of its
 * drawn rectangle.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"

RIDDLEBOX_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    RIDDLEBOX_FIELDS(t, sprite, color, sortingOrder, flipX, flipY, maskInteraction);
}

// Transforms all four corners, since under rotation two opposite ones would not fix the shape.
void SpriteRenderer::GetWorldCorners(Vector2 (&corners)[4]) const {
    Affine2D world = transform().LocalToWorld();
    Vector2 low = sprite.localMin(), high = sprite.localMax();
    corners[0] = world.Apply(low);
    corners[1] = world.Apply({high.x, low.y});
    corners[2] = world.Apply(high);
    corners[3] = world.Apply({low.x, high.y});
}
