// The OpenGL entry points, through GLEW. Every file of the GL renderer includes this one
// header so that GLEW comes before any other GL header.
#pragma once

#include <GL/glew.h>
