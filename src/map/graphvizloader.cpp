// Graphviz opened at the first layout instead of when a program starts.
//
// Linked the ordinary way, Graphviz brings six libraries that the dynamic
// loader maps and relocates before main() in every program and every
// kurumi-cli command, while only the map lays anything out. So the map
// calls the functions below, which carry Graphviz's own names, open the
// libraries once on the first call and hand each call on. A missing library
// fails each call the way Graphviz fails (no graph, no context, an error
// code); graphvizFailure() says why.
#include "graphvizloader.h"

#include <graphviz/gvc.h>

#include <dlfcn.h>

#include <string>

namespace {

// The sonames the map was built against: the same interface. cgraph is
// opened after gvc, which needs it, so both stay loaded together.
const char *const Sonames[] = {"libgvc.so.6", "libcgraph.so.6"};

struct Library
{
    void *handles[2] = {};
    std::string failure;

    Library()
    {
        for (int i = 0; i < 2; ++i) {
            // The layout and render plugins Graphviz loads name both
            // libraries themselves.
            handles[i] = dlopen(Sonames[i], RTLD_NOW | RTLD_LOCAL);
            if (!handles[i]) {
                const char *reason = dlerror();
                failure = std::string("Graphviz（") + Sonames[i] + "）を読み込めないため、シナリオマップを描けません: "
                    + (reason ? reason : "");
                return;
            }
        }
    }
};

const Library &library()
{
    static const Library loaded; // thread-safe, once per process
    return loaded;
}

template <typename Function>
Function resolve(int lib, const char *name)
{
    const Library &l = library();
    return l.failure.empty() ? reinterpret_cast<Function>(dlsym(l.handles[lib], name)) : nullptr;
}

constexpr int Gvc = 0;
constexpr int Cgraph = 1;

} // namespace

QString graphvizFailure()
{
    return QString::fromStdString(library().failure);
}

// Each function resolves its counterpart once; without it, Graphviz's own
// answer for a failure.
#define KURUMI_GRAPHVIZ_FUNCTION(lib, name, Type) static const auto real = resolve<Type>(lib, #name)

GVC_t *gvContext()
{
    KURUMI_GRAPHVIZ_FUNCTION(Gvc, gvContext, GVC_t *(*)());
    return real ? real() : nullptr;
}

int gvLayout(GVC_t *gvc, graph_t *g, const char *engine)
{
    KURUMI_GRAPHVIZ_FUNCTION(Gvc, gvLayout, int (*)(GVC_t *, graph_t *, const char *));
    return real && gvc ? real(gvc, g, engine) : -1;
}

int gvFreeLayout(GVC_t *gvc, graph_t *g)
{
    KURUMI_GRAPHVIZ_FUNCTION(Gvc, gvFreeLayout, int (*)(GVC_t *, graph_t *));
    return real && gvc ? real(gvc, g) : -1;
}

int gvRenderData(GVC_t *gvc, graph_t *g, const char *format, char **result, unsigned int *length)
{
    KURUMI_GRAPHVIZ_FUNCTION(Gvc, gvRenderData, int (*)(GVC_t *, graph_t *, const char *, char **, unsigned int *));
    return real && gvc ? real(gvc, g, format, result, length) : -1;
}

void gvFreeRenderData(char *data)
{
    KURUMI_GRAPHVIZ_FUNCTION(Gvc, gvFreeRenderData, void (*)(char *));
    if (real)
        real(data);
}

int agclose(Agraph_t *g)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agclose, int (*)(Agraph_t *));
    return real ? real(g) : -1;
}

Agraph_t *agmemread(const char *text)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agmemread, Agraph_t *(*)(const char *));
    return real ? real(text) : nullptr;
}

Agnode_t *agnode(Agraph_t *g, char *name, int create)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agnode, Agnode_t *(*)(Agraph_t *, char *, int));
    return real ? real(g, name, create) : nullptr;
}

Agnode_t *agfstnode(Agraph_t *g)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agfstnode, Agnode_t *(*)(Agraph_t *));
    return real ? real(g) : nullptr;
}

Agnode_t *agnxtnode(Agraph_t *g, Agnode_t *n)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agnxtnode, Agnode_t *(*)(Agraph_t *, Agnode_t *));
    return real ? real(g, n) : nullptr;
}

Agedge_t *agfstout(Agraph_t *g, Agnode_t *n)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agfstout, Agedge_t *(*)(Agraph_t *, Agnode_t *));
    return real ? real(g, n) : nullptr;
}

Agedge_t *agnxtout(Agraph_t *g, Agedge_t *e)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agnxtout, Agedge_t *(*)(Agraph_t *, Agedge_t *));
    return real ? real(g, e) : nullptr;
}

char *agget(void *object, char *name)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agget, char *(*)(void *, char *));
    return real ? real(object, name) : nullptr;
}

agerrlevel_t agseterr(agerrlevel_t level)
{
    KURUMI_GRAPHVIZ_FUNCTION(Cgraph, agseterr, agerrlevel_t (*)(agerrlevel_t));
    return real ? real(level) : level;
}
