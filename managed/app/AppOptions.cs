using System;
using System.Collections.Generic;
using System.Globalization;

namespace Kestavo {
	// The command line of the application. Arguments of the toolkit itself (GNUstep reads them
	// from the process's command line: "-Key value" for its defaults, "--GNU-Debug=...") are
	// left to it and kept in ToolkitArguments.
	public sealed class AppOptions {
		public const string Version = "0.1.0";

		// Long enough for any unattended run; a larger value is a typing mistake.
		public const double MaxQuitAfterSeconds = 24 * 60 * 60;

		public const string Usage =
			"usage: Kestavo [--quit-after SECONDS] [--exercise-links] [--version] [--help] [toolkit arguments]\n" +
			"  --quit-after SECONDS  quit normally once SECONDS (0 to 86400) have passed after launch\n" +
			"                        (also --quit-after=SECONDS)\n" +
			"  --exercise-links      follow each link of index.html in turn, as a click would\n" +
			"  --version             print the version and exit\n" +
			"  --help                print this text and exit\n" +
			"  -Key value            a default of the toolkit (GNUstep), passed on to it\n" +
			"  --GNU-Debug=LEVEL     the toolkit's debugging output, passed on to it";

		const string QuitAfter = "--quit-after";
		const string ToolkitDebug = "--GNU-Debug=";

		public double? QuitAfterSeconds { get; private set; }
		public bool ExerciseLinks { get; private set; }
		public bool ShowHelp { get; private set; }
		public bool ShowVersion { get; private set; }
		public IList<string> ToolkitArguments { get; } = new List<string> ();

		// False with a one-line reason when the arguments are not understood.
		public static bool TryParse (string [] args, out AppOptions options, out string error)
		{
			options = null;
			error = null;
			if (args == null) {
				error = "no arguments given";
				return false;
			}
			var parsed = new AppOptions ();
			for (int i = 0; i < args.Length; i++) {
				string arg = args [i];
				if (arg == "--exercise-links") {
					parsed.ExerciseLinks = true;
				} else if (arg == "--help") {
					parsed.ShowHelp = true;
				} else if (arg == "--version") {
					parsed.ShowVersion = true;
				} else if (arg == QuitAfter || arg.StartsWith (QuitAfter + "=", StringComparison.Ordinal)) {
					string value;
					if (arg.Length > QuitAfter.Length) {
						value = arg.Substring (QuitAfter.Length + 1);
					} else if (i + 1 < args.Length) {
						value = args [++i];
					} else {
						error = "--quit-after needs a number of seconds";
						return false;
					}
					double seconds;
					if (!TryParseSeconds (value, out seconds)) {
						error = string.Format ("--quit-after takes a number of seconds from 0 to {0}, not '{1}'", MaxQuitAfterSeconds, value);
						return false;
					}
					parsed.QuitAfterSeconds = seconds;
				} else if (arg.StartsWith (ToolkitDebug, StringComparison.Ordinal)) {
					parsed.ToolkitArguments.Add (arg);
				} else if (IsToolkitDefault (arg)) {
					// The toolkit reads a default's name and its value as a pair.
					parsed.ToolkitArguments.Add (arg);
					if (i + 1 < args.Length)
						parsed.ToolkitArguments.Add (args [++i]);
				} else {
					error = string.Format ("unknown argument '{0}'", arg);
					return false;
				}
			}
			options = parsed;
			return true;
		}

		// "-Name": one dash, then a letter.
		static bool IsToolkitDefault (string arg)
		{
			return arg.Length >= 2 && arg [0] == '-' && ((arg [1] >= 'a' && arg [1] <= 'z') || (arg [1] >= 'A' && arg [1] <= 'Z'));
		}

		static bool TryParseSeconds (string text, out double seconds)
		{
			return double.TryParse (text, NumberStyles.AllowDecimalPoint, CultureInfo.InvariantCulture, out seconds)
				&& seconds >= 0 && seconds <= MaxQuitAfterSeconds;
		}
	}
}
