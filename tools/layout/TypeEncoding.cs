using System;
using System.Collections.Generic;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// Checks that a managed method can take the message an Objective-C type encoding describes.
	static class TypeEncoding {
		// The result and argument types of an encoding, without offsets, self and _cmd.
		public static List<string> Split (string encoding)
		{
			var parts = new List<string> ();
			int i = 0;
			while (i < encoding.Length) {
				int start = i;
				while (i < encoding.Length && encoding [i] == '^')
					i++;
				if (i >= encoding.Length)
					throw new LayoutException ("type encoding '" + encoding + "' ends inside a pointer type");
				i++;
				parts.Add (encoding.Substring (start, i - start));
				while (i < encoding.Length && char.IsDigit (encoding [i]))
					i++;
			}
			if (parts.Count < 3 || parts [1] != "@" || parts [2] != ":")
				throw new LayoutException ("type encoding '" + encoding + "' does not describe an instance method");
			parts.RemoveRange (1, 2);
			return parts;
		}

		// Null when the method fits; otherwise what is wrong with it.
		public static string Mismatch (MethodDefinition method, string selector, string encoding)
		{
			var parts = Split (encoding);
			string result = parts [0];
			var arguments = parts.Skip (1).ToList ();
			if (method.IsStatic)
				return "is static";
			if (method.Parameters.Count != arguments.Count)
				return string.Format ("takes {0} parameters, the message has {1}", method.Parameters.Count, arguments.Count);
			for (int i = 0; i < arguments.Count; i++) {
				if (!Fits (method.Parameters [i].ParameterType, arguments [i]))
					return string.Format ("parameter {0} is {1}, which cannot take '{2}'", i, method.Parameters [i].ParameterType.FullName, arguments [i]);
			}
			if (method.IsConstructor)
				return result == "@" && selector.StartsWith ("init", StringComparison.Ordinal) ? null : "is a constructor but the message is no initialiser";
			if (selector.StartsWith ("init", StringComparison.Ordinal) && result == "@")
				return "answers an initialiser but is no constructor";
			if (result == "v")
				return method.ReturnType.FullName == "System.Void" ? null : "returns " + method.ReturnType.FullName + ", the message returns nothing";
			return Fits (method.ReturnType, result) ? null : "returns " + method.ReturnType.FullName + ", which cannot give '" + result + "'";
		}

		static bool Fits (TypeReference type, string code)
		{
			switch (code) {
			case "@":
				return !type.IsValueType && !type.IsPrimitive && type.FullName != "System.Object" && type.FullName != "System.Void";
			case "^v":
				return type.FullName == "System.IntPtr";
			case "c":
			case "C":
				return type.FullName == "System.Boolean";
			case "i":
				return type.FullName == "System.Int32";
			default:
				return false;
			}
		}
	}
}
