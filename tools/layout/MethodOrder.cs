using System;
using System.Collections.Generic;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// Orders each type's methods so that every pinned method gets its MethodDef row. Method rows run
	// on across types in TypeDef order. Rows missing before a type's first pinned method are filled
	// in the latest filler type since the previous pin, else at the end of the preceding type.
	static class MethodOrder {
		public static void Arrange (ModuleDefinition module, IDictionary<MethodDefinition, int> pins, Fillers fillers)
		{
			var types = module.Types.SelectMany (TypeOrder.DepthFirst).ToList ();
			int next = 1;
			TypeDefinition fillerHost = null;
			TypeDefinition previous = null;
			foreach (var type in types) {
				var pinned = type.Methods.Where (pins.ContainsKey).OrderBy (m => pins [m]).ToList ();
				if (pinned.Count == 0) {
					next += type.Methods.Count;
					if (fillers.Types.Contains (type))
						fillerHost = type;
					previous = type;
					continue;
				}
				var ordered = new List<MethodDefinition> ();
				int first = pins [pinned [0]];
				if (first < next)
					throw new LayoutException (string.Format ("{0} must be MethodDef row 0x{1:x}, but the methods of the types before it already take rows up to 0x{2:x}",
						pinned [0].FullName, first, next - 1));
				var host = fillerHost ?? (previous != null && previous.FullName != "<Module>" ? previous : null);
				for (; next < first; next++) {
					var filler = fillers.NewMethod (next);
					if (host != null)
						host.Methods.Add (filler);
					else
						ordered.Add (filler);
				}
				var unpinned = new Queue<MethodDefinition> (type.Methods.Where (m => !pins.ContainsKey (m)));
				foreach (var method in pinned) {
					for (; next < pins [method]; next++)
						ordered.Add (unpinned.Count > 0 ? unpinned.Dequeue () : fillers.NewMethod (next));
					ordered.Add (method);
					next++;
				}
				ordered.AddRange (unpinned);
				next += unpinned.Count;
				type.Methods.Clear ();
				foreach (var method in ordered)
					type.Methods.Add (method);
				fillerHost = null;
				previous = type;
			}
		}
	}
}
