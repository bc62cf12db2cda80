#pragma once
// Form files: the classic text form of a component tree (`object Name: TClass` ... `end`), its
// writer and reader, and the registry of form files compiled into the libraries.
// docs/components-and-streaming.md describes the format and the rules.

#include "vcl/Classes.h"
#include "vcl/StringList.h"

#include <functional>

namespace vcl {

VCL_EXCEPTION(EResNotFound, Exception)

// Writes Root and, nested, the components it streams as children (GetChildren): every property
// whose stored predicate holds and whose value differs from its default, in declaration order.
String WriteComponentText(TComponent* Root);

// Reads a form file into Root, an existing component of the class named in the file (or of a
// descendant), creating the components it names as components owned by Root (a component Root
// already owns under the same name and class is read into instead). Errors raise EReadError or
// EClassNotFound with the line number ("Line 5: Error reading Edit1.Foo: Property Foo does not
// exist"); after an error the components created by the read are destroyed, the properties
// already assigned on Root and on reused components are put back and no loading state is left.
void ReadComponentText(TComponent* Root, const String& Text);

// References such as `DataSource = Form2.DataSource1` name a component outside the root being
// read; this finds such top-level components by name (the forms layer installs a finder that
// searches the screen's forms). Returns the previous finder.
using TFindGlobalComponent = std::function<TComponent*(const String& Name)>;
TFindGlobalComponent SetFindGlobalComponent(TFindGlobalComponent Finder);
TComponent* FindGlobalComponent(const String& Name); // null when absent or no finder

// Form files compiled into a library, registered under a resource name (the form's class name
// by convention) while the library initialises.
void RegisterFormResource(const String& ResName, const String& Text);
void UnRegisterFormResource(const String& ResName);
bool FindFormResource(const String& ResName, String& Text); // names compare case-insensitively
// Reads the registered form file ResName into Root; raises EResNotFound "Resource X not found".
void ReadComponentResource(TComponent* Root, const String& ResName);
// Same with Root's class name as the resource name.
void ReadComponentResource(TComponent* Root);

// Registers a form file from a static object: `static const TFormResource R("TAboutForm", Text);`
struct TFormResource {
  TFormResource(const String& ResName, const String& Text) { RegisterFormResource(ResName, Text); }
};

} // namespace vcl
