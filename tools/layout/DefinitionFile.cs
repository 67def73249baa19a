using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace Kestavo.Layout {
	// One X-macro entry of a .def file: its macro name, its arguments and where it stands.
	sealed class DefinitionEntry {
		public string Macro;
		public string [] Arguments;
		public string Location;

		public void ExpectArgumentCount (int count)
		{
			if (Arguments.Length != count)
				throw Error (string.Format ("{0} takes {1} arguments, found {2}", Macro, count, Arguments.Length));
		}

		public string Text (int index)
		{
			string a = Arguments [index];
			if (a.Length < 2 || a [0] != '"' || a [a.Length - 1] != '"')
				throw Error (string.Format ("argument {0} of {1} must be a string literal, found {2}", index + 1, Macro, a));
			return a.Substring (1, a.Length - 2);
		}

		public uint Number (int index)
		{
			string a = Arguments [index];
			uint value;
			bool ok = a.StartsWith ("0x", StringComparison.OrdinalIgnoreCase)
				? uint.TryParse (a.Substring (2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out value)
				: uint.TryParse (a, NumberStyles.None, CultureInfo.InvariantCulture, out value);
			if (!ok)
				throw Error (string.Format ("argument {0} of {1} must be a number, found {2}", index + 1, Macro, a));
			return value;
		}

		public TokenReference Token (int index)
		{
			try {
				return new TokenReference (Number (index));
			} catch (LayoutException e) {
				throw Error (e.Message);
			}
		}

		public LayoutException Error (string message)
		{
			return new LayoutException (Location + ": " + message);
		}
	}

	// Reads the entries of an X-macro list, one per line, for the given macro names.
	static class DefinitionFile {
		public static List<DefinitionEntry> Read (string path, params string [] macros)
		{
			if (!File.Exists (path))
				throw new LayoutException ("cannot read " + path);
			var entries = new List<DefinitionEntry> ();
			string [] lines = File.ReadAllLines (path);
			for (int i = 0; i < lines.Length; i++) {
				string line = lines [i].Trim ();
				foreach (string macro in macros) {
					if (!line.StartsWith (macro + "(", StringComparison.Ordinal))
						continue;
					string location = string.Format ("{0}:{1}", path, i + 1);
					if (!line.EndsWith (")", StringComparison.Ordinal))
						throw new LayoutException (location + ": an entry must stand on one line and end with ')'");
					string inner = line.Substring (macro.Length + 1, line.Length - macro.Length - 2);
					entries.Add (new DefinitionEntry { Macro = macro, Arguments = SplitArguments (inner, location), Location = location });
				}
			}
			return entries;
		}

		static string [] SplitArguments (string text, string location)
		{
			var arguments = new List<string> ();
			var current = new StringBuilder ();
			bool quoted = false;
			foreach (char c in text) {
				if (c == '"')
					quoted = !quoted;
				if (c == ',' && !quoted) {
					arguments.Add (current.ToString ().Trim ());
					current.Clear ();
				} else {
					current.Append (c);
				}
			}
			if (quoted)
				throw new LayoutException (location + ": unterminated string literal");
			arguments.Add (current.ToString ().Trim ());
			return arguments.ToArray ();
		}
	}
}
