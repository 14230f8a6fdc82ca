#pragma once

namespace engine {

// Registers the UI and drawing behaviours with the scene loader under their
// class names: RectTransform, Canvas, CanvasGroup, Image, Text, Button,
// Slider, ScrollList, VerticalLayout, SpriteRenderer, Camera. Safe to call
// more than once.
void RegisterUiTypes();

} // namespace engine
