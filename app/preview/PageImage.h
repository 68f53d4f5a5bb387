#pragma once
// Every page the preview shows is drawn by the same renderer that writes the
// PDF files, so what is seen is what prints.

#include "app/render/PageImage.h"
