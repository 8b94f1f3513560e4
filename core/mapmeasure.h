// What a map of S plots against S (mapofs.h draws it).
#pragma once

enum class MapMeasure { Temperature, HullPerimeter, Extent };
