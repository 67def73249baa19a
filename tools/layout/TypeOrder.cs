using System;
using System.Collections.Generic;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// Orders the top-level types so that each pinned type gets its TypeDef row. The writer numbers
	// types depth-first (a type, then its nested types), so a top-level type moves with its nested ones.
	static class TypeOrder {
		sealed class Unit {
			public TypeDefinition Type;
			public List<TypeDefinition> Members;
			public int Start = -1;
		}

		public static void Arrange (ModuleDefinition module, IDictionary<TypeDefinition, int> pins, Fillers fillers)
		{
			if (module.Types.Count == 0 || module.Types [0].FullName != "<Module>")
				throw new LayoutException ("the module type is not the first type");
			var units = module.Types.Skip (1).Select (t => new Unit { Type = t, Members = DepthFirst (t).ToList () }).ToList ();
			foreach (var unit in units)
				FixStart (unit, pins);
			var pinned = units.Where (u => u.Start >= 0).OrderBy (u => u.Start).ToList ();
			var free = units.Where (u => u.Start < 0).ToList ();

			var order = new List<TypeDefinition> ();
			int next = 2;
			foreach (var unit in pinned) {
				if (unit.Start < next)
					throw new LayoutException (string.Format ("{0} must start at TypeDef row 0x{1:x}, but rows up to 0x{2:x} are taken by {3} and its nested types",
						unit.Type.FullName, unit.Start, next - 1, order.Count == 0 ? "the module type" : order.Last ().FullName));
				while (next < unit.Start) {
					int gap = unit.Start - next;
					var fit = free.FirstOrDefault (u => u.Members.Count <= gap);
					if (fit != null) {
						free.Remove (fit);
						order.Add (fit.Type);
						next += fit.Members.Count;
					} else {
						order.Add (fillers.NewType (next));
						next++;
					}
				}
				order.Add (unit.Type);
				next += unit.Members.Count;
			}
			order.AddRange (free.Select (u => u.Type));

			var moduleType = module.Types [0];
			module.Types.Clear ();
			module.Types.Add (moduleType);
			foreach (var type in order)
				module.Types.Add (type);
		}

		public static IEnumerable<TypeDefinition> DepthFirst (TypeDefinition type)
		{
			yield return type;
			foreach (var nested in type.NestedTypes)
				foreach (var t in DepthFirst (nested))
					yield return t;
		}

		static void FixStart (Unit unit, IDictionary<TypeDefinition, int> pins)
		{
			for (int offset = 0; offset < unit.Members.Count; offset++) {
				int row;
				if (!pins.TryGetValue (unit.Members [offset], out row))
					continue;
				int start = row - offset;
				if (unit.Start >= 0 && unit.Start != start)
					throw new LayoutException (string.Format ("{0} cannot be at TypeDef row 0x{1:x}: its enclosing type {2} is placed so that it lands at row 0x{3:x}",
						unit.Members [offset].FullName, row, unit.Type.FullName, unit.Start + offset));
				if (start < 2)
					throw new LayoutException (string.Format ("{0} cannot be at TypeDef row 0x{1:x}: row 1 is the module type", unit.Members [offset].FullName, row));
				unit.Start = start;
			}
		}
	}
}
