// Included first in every source of the libraries that never see Qt (cards,
// rules, store, games, the music commands, app; cmake/Layers.cmake): a Qt
// header before it, or anywhere after it, stops the build. Every Qt header
// uses QT_BEGIN_NAMESPACE, and qglobal.h defines QT_VERSION.
#pragma once

#if defined(QT_VERSION) || defined(QT_BEGIN_NAMESPACE)
#error "a library that never sees Qt includes a Qt header"
#endif
#if defined(__GNUC__)
#pragma GCC poison QT_VERSION QT_BEGIN_NAMESPACE
#endif
