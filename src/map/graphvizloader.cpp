// Graphviz opened when a map is first laid out instead of when a program
// starts.
//
// Linked the ordinary way, libgvc and libcgraph bring five libraries that
// the dynamic loader maps and relocates before main(), for an editor whose
// first window draws no map. So the map calls the functions below, which
// carry Graphviz's own names, open the libraries once on the first call and
// hand each call on. When they are missing each call fails the way Graphviz
// fails (no context, no graph, an error code) and graphvizFailure() says why.
#include "graphvizloader.h"

#include <graphviz/gvc.h>

#include <dlfcn.h>

#include <string>

namespace {

// The sonames the programs were built against: the same interface. libgvc
// needs libcgraph and opens it itself; both are asked for by name so that a
// missing one is named.
const char *const CgraphSoname = "libcgraph.so.6";
const char *const GvcSoname = "libgvc.so.6";

struct Libraries
{
    void *cgraph = nullptr;
    void *gvc = nullptr;
    std::string failure;

    Libraries()
    {
        cgraph = open(CgraphSoname);
        gvc = cgraph ? open(GvcSoname) : nullptr;
    }

    void *open(const char *soname)
    {
        void *handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char *reason = dlerror();
            failure = std::string("図のライブラリ(") + soname + ")を読み込めません: " + (reason ? reason : "");
        }
        return handle;
    }
};

const Libraries &libraries()
{
    static const Libraries loaded; // thread-safe, once per process
    return loaded;
}

template <typename Function>
Function resolve(void *Libraries::*library, const char *name)
{
    void *handle = libraries().*library;
    return handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

} // namespace

const char *graphvizFailure()
{
    const Libraries &libs = libraries();
    return libs.gvc ? nullptr : libs.failure.c_str();
}

// Each function resolves its counterpart once, typed by Graphviz's own
// declaration; without it, Graphviz's own answer for a failure.
#define KURUMI_GRAPHVIZ_CALL(library, name, failed, ...)                                           \
    static const auto real = resolve<decltype(&::name)>(&Libraries::library, #name);             \
    return real ? real(__VA_ARGS__) : failed

agerrlevel_t agseterr(agerrlevel_t level)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agseterr, level, level);
}

Agraph_t *agmemread(const char *text)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agmemread, nullptr, text);
}

int agclose(Agraph_t *g)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agclose, -1, g);
}

Agnode_t *agnode(Agraph_t *g, char *name, int create)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agnode, nullptr, g, name, create);
}

Agnode_t *agfstnode(Agraph_t *g)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agfstnode, nullptr, g);
}

Agnode_t *agnxtnode(Agraph_t *g, Agnode_t *n)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agnxtnode, nullptr, g, n);
}

Agedge_t *agfstout(Agraph_t *g, Agnode_t *n)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agfstout, nullptr, g, n);
}

Agedge_t *agnxtout(Agraph_t *g, Agedge_t *e)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agnxtout, nullptr, g, e);
}

char *agget(void *object, char *name)
{
    KURUMI_GRAPHVIZ_CALL(cgraph, agget, nullptr, object, name);
}

GVC_t *gvContext()
{
    KURUMI_GRAPHVIZ_CALL(gvc, gvContext, nullptr);
}

int gvLayout(GVC_t *context, graph_t *g, const char *engine)
{
    KURUMI_GRAPHVIZ_CALL(gvc, gvLayout, -1, context, g, engine);
}

int gvFreeLayout(GVC_t *context, graph_t *g)
{
    KURUMI_GRAPHVIZ_CALL(gvc, gvFreeLayout, -1, context, g);
}

int gvRenderData(GVC_t *context, graph_t *g, const char *format, char **result, unsigned int *length)
{
    KURUMI_GRAPHVIZ_CALL(gvc, gvRenderData, -1, context, g, format, result, length);
}

void gvFreeRenderData(char *data)
{
    static const auto real = resolve<decltype(&::gvFreeRenderData)>(&Libraries::gvc, "gvFreeRenderData");
    if (real)
        real(data);
}
