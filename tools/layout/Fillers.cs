using System;
using System.Collections.Generic;
using Mono.Cecil;
using Mono.Cecil.Cil;

namespace Kestavo.Layout {
	// Empty types and methods that hold the rows no table entry names.
	sealed class Fillers {
		public const string Namespace = "ReservedRows";
		readonly ModuleDefinition module;
		public readonly HashSet<TypeDefinition> Types = new HashSet<TypeDefinition> ();
		public int MethodCount;

		public Fillers (ModuleDefinition module)
		{
			this.module = module;
		}

		public TypeDefinition NewType (int row)
		{
			var type = new TypeDefinition (Namespace, string.Format ("TypeRow{0:x4}", row),
				TypeAttributes.NotPublic | TypeAttributes.Abstract | TypeAttributes.Sealed | TypeAttributes.BeforeFieldInit,
				module.TypeSystem.Object);
			Types.Add (type);
			return type;
		}

		public MethodDefinition NewMethod (int row)
		{
			var method = new MethodDefinition (string.Format ("MethodRow{0:x4}", row),
				MethodAttributes.Private | MethodAttributes.Static | MethodAttributes.HideBySig, module.TypeSystem.Void);
			method.Body.GetILProcessor ().Emit (OpCodes.Ret);
			MethodCount++;
			return method;
		}
	}
}
