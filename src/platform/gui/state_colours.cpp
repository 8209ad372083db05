/*
 * Recolours a wxGTK control's disabled and checked states through a GTK CSS provider, and reads
 * back the colours GTK draws now. SetStateColours builds one style sheet from the three colours,
 * and AttachProvider puts it on the widget and on each widget inside it, at a priority above
 * wxGTK's own provider. Each widget keeps its provider under kProviderKey, so a later call can
 * take the earlier sheet off.
 */
#include "platform/gui/state_colours.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <string>

namespace Tarnwell {
namespace {

// Object-data key under which each widget holds a reference to the provider attached here.
constexpr const char* kProviderKey = "tarnwell-state-colours";
// Above the provider wxGTK gives each coloured widget.
constexpr guint kPriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1;

// The HTML syntax gives the "#RRGGBB" form that GTK CSS reads; the colour's alpha is not written.
std::string Css(const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); }

void AttachProvider(GtkWidget* widget, GtkCssProvider* provider) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  // Takes off the sheet of an earlier call, so that a later call replaces it rather than adding to
  // it.
  if (auto* old = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(widget), kProviderKey)))
    gtk_style_context_remove_provider(context, old);
  gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(provider), kPriority);
  // The widget holds its own reference, which g_object_unref drops when the key is set again or
  // the widget goes away.
  g_object_set_data_full(G_OBJECT(widget), kProviderKey, g_object_ref(provider), g_object_unref);
  // forall also visits a container's internal children, such as a button's label.
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) { AttachProvider(child, static_cast<GtkCssProvider*>(data)); },
        provider);
}

GtkWidget* FirstLabel(GtkWidget* widget) {
  if (GTK_IS_LABEL(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  // Depth first, stopping at the first label found in child order.
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
    found = FirstLabel(static_cast<GtkWidget*>(child->data));
  g_list_free(children);
  return found;
}

wxColour ToWxColour(const GdkRGBA& rgba) {
  // Rounds each 0-1 channel to 0-255: 0.5 gives 128 and 1.0 gives 255.
  auto channel = [](double value) { return static_cast<unsigned char>(value * 255.0 + 0.5); };
  return wxColour(channel(rgba.red), channel(rgba.green), channel(rgba.blue), channel(rgba.alpha));
}

}  // namespace

void SetStateColours(wxWindow* control, const StateColours& colours) {
  auto* widget = static_cast<GtkWidget*>(control->GetHandle());
  if (widget == nullptr) return;
  // background-image: none keeps a theme's image from covering the checked background, and the
  // label rule sets the colours on the button's label itself.
  const std::string css = "*:disabled { color: " + Css(colours.disabledText) +
                          "; }\n"
                          "button:checked { background-color: " +
                          Css(colours.checkedBackground) + "; background-image: none; color: " +
                          Css(colours.checkedText) + "; }\nbutton:checked label { color: " + Css(colours.checkedText) +
                          "; background-color: " + Css(colours.checkedBackground) + "; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  AttachProvider(widget, provider);
  // Every widget now holds its own reference, so the one from gtk_css_provider_new is dropped.
  g_object_unref(provider);
}

wxColour DrawnTextColour(wxWindow* control) {
  auto* widget = static_cast<GtkWidget*>(control->GetHandle());
  if (widget == nullptr) return wxNullColour;
  GtkWidget* label = FirstLabel(widget);
  GtkStyleContext* context = gtk_widget_get_style_context(label != nullptr ? label : widget);
  GdkRGBA rgba;
  // The state passed is the context's present one, so a disabled or checked control gives the
  // colour for that state.
  gtk_style_context_get_color(context, gtk_style_context_get_state(context), &rgba);
  return ToWxColour(rgba);
}

wxColour DrawnBackgroundColour(wxWindow* control) {
  auto* widget = static_cast<GtkWidget*>(control->GetHandle());
  if (widget == nullptr) return wxNullColour;
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  GdkRGBA* rgba = nullptr;
  gtk_style_context_get(context, gtk_style_context_get_state(context), "background-color", &rgba, nullptr);
  if (rgba == nullptr) return wxNullColour;
  wxColour colour = ToWxColour(*rgba);
  // gtk_style_context_get hands back a copy that the caller must free.
  gdk_rgba_free(rgba);
  return colour;
}

}  // namespace Tarnwell
