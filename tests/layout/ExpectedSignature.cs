using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;

namespace Kestavo.Layout {
	// One line of expected_signatures.txt: the shape of the managed method behind a selector.
	sealed class ExpectedSignature {
		public bool IsConstructor;
		public string Result;
		public string [] Parameters;

		public static Dictionary<string, ExpectedSignature> Read (string path)
		{
			var signatures = new Dictionary<string, ExpectedSignature> ();
			foreach (string raw in File.ReadAllLines (path)) {
				string line = raw.Trim ();
				if (line.Length == 0 || line.StartsWith ("#", StringComparison.Ordinal))
					continue;
				string [] fields = line.Split ('|').Select (f => f.Trim ()).ToArray ();
				if (fields.Length != 4 || (fields [1] != "method" && fields [1] != "constructor"))
					throw new LayoutException (path + ": malformed line: " + line);
				signatures.Add (fields [0], new ExpectedSignature {
					IsConstructor = fields [1] == "constructor",
					Result = fields [2],
					Parameters = fields [3].Length == 0 ? new string [0] : fields [3].Split (',').Select (p => p.Trim ()).ToArray (),
				});
			}
			return signatures;
		}

		public void Check (MethodBase method, string location)
		{
			string name = method.DeclaringType.FullName + "." + method.Name;
			if (method.IsStatic)
				AssemblyTokenCheck.Fail ("{0}: {1} is static", location, name);
			if (method.IsConstructor != IsConstructor)
				AssemblyTokenCheck.Fail ("{0}: {1} {2} a constructor", location, name, IsConstructor ? "is not" : "is");
			var info = method as MethodInfo;
			string result = info == null ? "-" : info.ReturnType.FullName;
			if (result != Result)
				AssemblyTokenCheck.Fail ("{0}: {1} returns {2}, expected {3}", location, name, result, Result);
			string [] parameters = method.GetParameters ().Select (p => p.ParameterType.FullName).ToArray ();
			if (!parameters.SequenceEqual (Parameters))
				AssemblyTokenCheck.Fail ("{0}: {1} takes ({2}), expected ({3})", location, name, string.Join (", ", parameters), string.Join (", ", Parameters));
		}
	}
}
