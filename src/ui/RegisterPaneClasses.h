// The start-up step that tells the class registry and the layout compiler every pane class a
// window layout may hold. Runs after the model's RegisterClassFactories.
#pragma once

void RegisterPaneClasses();
