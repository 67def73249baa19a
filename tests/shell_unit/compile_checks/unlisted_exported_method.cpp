// Must not compile: the class records ask for a token the exported-method list does not have.
#include "classes/exported_method_token.h"

constexpr MethodDefReference token = shell::exported_method_token("MainWindow", "windowDidLoad");
