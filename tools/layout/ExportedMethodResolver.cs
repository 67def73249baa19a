using System;
using System.Collections.Generic;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// Finds the managed method that answers an exported selector of an Objective-C class.
	static class ExportedMethodResolver {
		// Null when the class is not in this module and the token names another assembly.
		public static MethodDefinition Resolve (ModuleDefinition module, ExportedMethodRow row, string assemblyName, bool tokenNamesThisAssembly)
		{
			var type = module.GetTypes ().FirstOrDefault (t => !t.IsInterface && ManagedAttributes.RegisteredName (t) == row.ObjCClass);
			if (type != null)
				return FromClass (type, row);
			if (!tokenNamesThisAssembly)
				return null;
			return IntroducingDeclaration (module, row, assemblyName);
		}

		// The nearest declaration in the class or its superclasses, as a message would find it.
		static MethodDefinition FromClass (TypeDefinition type, ExportedMethodRow row)
		{
			for (var t = type; t != null; t = Base (t)) {
				var method = ManagedAttributes.FindExport (t, row.Selector);
				if (method != null)
					return method;
			}
			throw new LayoutException (string.Format ("{0}: {1} (registered as '{2}') and its base types export no '{3}'",
				row.Location, type.FullName, row.ObjCClass, row.Selector));
		}

		// The class of the row lives in another assembly: the method is the one declaration of the
		// selector here that overrides no other, which every subclass inherits.
		static MethodDefinition IntroducingDeclaration (ModuleDefinition module, ExportedMethodRow row, string assemblyName)
		{
			var candidates = new List<MethodDefinition> ();
			foreach (var type in module.GetTypes ()) {
				var method = ManagedAttributes.FindExport (type, row.Selector);
				if (method != null && !InheritsExport (type, row.Selector))
					candidates.Add (method);
			}
			if (candidates.Count != 1)
				throw new LayoutException (string.Format ("{0}: '{1}' of {2} needs exactly one base declaration in {3}, found {4}{5}",
					row.Location, row.Selector, row.ObjCClass, assemblyName, candidates.Count,
					candidates.Count == 0 ? "" : ": " + string.Join (", ", candidates.Select (m => m.FullName))));
			return candidates [0];
		}

		static bool InheritsExport (TypeDefinition type, string selector)
		{
			for (var t = Base (type); t != null; t = Base (t))
				if (ManagedAttributes.FindExport (t, selector) != null)
					return true;
			return false;
		}

		static TypeDefinition Base (TypeDefinition type)
		{
			if (type.BaseType == null)
				return null;
			var resolved = type.BaseType.Resolve ();
			if (resolved == null)
				throw new LayoutException (string.Format ("cannot resolve {0}, the base type of {1}: pass its assembly's directory with --search-dir",
					type.BaseType.FullName, type.FullName));
			return resolved;
		}
	}
}
