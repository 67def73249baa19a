using System;
using System.Linq;

namespace Kestavo.Tests {
	// The command line and the link positions of the exercise.
	static class AppTests {
		public static void Options (Check check)
		{
			var valid = new [] {
				new { Args = new string [0], Quit = (double?) null, Exercise = false, Help = false },
				new { Args = new [] { "--quit-after", "5" }, Quit = (double?) 5, Exercise = false, Help = false },
				new { Args = new [] { "--quit-after", "0.5", "--exercise-links" }, Quit = (double?) 0.5, Exercise = true, Help = false },
				new { Args = new [] { "--quit-after", "0" }, Quit = (double?) 0, Exercise = false, Help = false },
				new { Args = new [] { "--quit-after", "86400" }, Quit = (double?) 86400, Exercise = false, Help = false },
				new { Args = new [] { "--help" }, Quit = (double?) null, Exercise = false, Help = true },
				new { Args = new [] { "--quit-after=2.5" }, Quit = (double?) 2.5, Exercise = false, Help = false },
				new { Args = new [] { "-NSDebug", "YES", "--quit-after", "3" }, Quit = (double?) 3, Exercise = false, Help = false },
				new { Args = new [] { "--GNU-Debug=dflt", "--exercise-links" }, Quit = (double?) null, Exercise = true, Help = false },
				new { Args = new [] { "-GSX11HandlesWindowDecorations", "--quit-after" }, Quit = (double?) null, Exercise = false, Help = false },
			};
			foreach (var c in valid) {
				AppOptions options;
				string error;
				string name = string.Join (" ", c.Args);
				bool parsed = AppOptions.TryParse (c.Args, out options, out error);
				check.That (parsed, "'" + name + "' is understood (" + error + ")");
				if (!parsed)
					continue;
				check.Equal (c.Quit, options.QuitAfterSeconds, "'" + name + "': quit after");
				check.Equal (c.Exercise, options.ExerciseLinks, "'" + name + "': exercise links");
				check.Equal (c.Help, options.ShowHelp, "'" + name + "': help");
			}

			var invalid = new [] {
				new [] { "--quit-after" },
				new [] { "--quit-after", "abc" },
				new [] { "--quit-after", "-1" },
				new [] { "--quit-after", "86401" },
				new [] { "--quit-after", "NaN" },
				new [] { "--quit-after", "Infinity" },
				new [] { "--quit-after", "1e3" },
				new [] { "--quit-after", "" },
				new [] { "--exercise" },
				new [] { "--quit-after=" },
				new [] { "--quit-after=soon" },
				new [] { "--quit-after=-1" },
				new [] { "--quit-afterwards" },
				new [] { "--GNU-Debug" },
				new [] { "-3" },
				new [] { "-" },
				new [] { "index.html" },
			};
			foreach (var args in invalid) {
				AppOptions options;
				string error;
				string name = string.Join (" ", args);
				check.That (!AppOptions.TryParse (args, out options, out error), "'" + name + "' is refused");
				check.That (options == null && !string.IsNullOrEmpty (error), "'" + name + "' gives a reason and no options");
			}
			// The toolkit's own arguments are kept for it, in order, values included.
			AppOptions toolkit;
			string toolkitError;
			check.That (AppOptions.TryParse (new [] { "-NSDebug", "YES", "--GNU-Debug=dflt", "--version", "-Key", "-3" }, out toolkit, out toolkitError),
				"toolkit arguments are understood (" + toolkitError + ")");
			if (toolkit != null) {
				check.Equal ("-NSDebug YES --GNU-Debug=dflt -Key -3", string.Join (" ", toolkit.ToolkitArguments), "the toolkit's arguments");
				check.That (toolkit.ShowVersion, "--version is seen among toolkit arguments");
			}
			AppOptions none;
			string noneError;
			check.That (!AppOptions.TryParse (null, out none, out noneError), "no argument array is refused");
		}

		public static void LineStarts (Check check)
		{
			var cases = new [] {
				new { Text = "", Starts = new int [0] },
				new { Text = "a", Starts = new [] { 0 } },
				new { Text = "one\ntwo", Starts = new [] { 0, 4 } },
				new { Text = "  indented\n\n\tthird\n", Starts = new [] { 2, 13 } },
				new { Text = "\n\n", Starts = new int [0] },
			};
			foreach (var c in cases) {
				int [] starts = LinkExercise.LineStarts (c.Text).ToArray ();
				check.Equal (string.Join (",", c.Starts), string.Join (",", starts), "line starts of " + c.Text.Replace ("\n", "\\n"));
			}
		}
	}
}
