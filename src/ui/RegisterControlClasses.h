// The controls of the window layouts, for the class registry and the layout compiler.
#pragma once

void RegisterControlClasses();
