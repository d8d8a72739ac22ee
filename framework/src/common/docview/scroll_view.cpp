// Scroll views: their run-time class and table, the same on every platform. The scrolling itself
// is each realisation's.
#include "layer/scroll_view.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()
