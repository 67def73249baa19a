using System;
using System.Globalization;

namespace Kestavo {
	// The command line of the application.
	public sealed class AppOptions {
		// Long enough for any unattended run; a larger value is a typing mistake.
		public const double MaxQuitAfterSeconds = 24 * 60 * 60;

		public const string Usage =
			"usage: Kestavo [--quit-after SECONDS] [--exercise-links] [--help]\n" +
			"  --quit-after SECONDS  quit normally once SECONDS (0 to 86400) have passed after launch\n" +
			"  --exercise-links      follow each link of index.html in turn, as a click would\n" +
			"  --help                print this text and exit";

		public double? QuitAfterSeconds { get; private set; }
		public bool ExerciseLinks { get; private set; }
		public bool ShowHelp { get; private set; }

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
				switch (arg) {
				case "--exercise-links":
					parsed.ExerciseLinks = true;
					break;
				case "--help":
					parsed.ShowHelp = true;
					break;
				case "--quit-after":
					if (i + 1 >= args.Length) {
						error = "--quit-after needs a number of seconds";
						return false;
					}
					double seconds;
					if (!TryParseSeconds (args [++i], out seconds)) {
						error = string.Format ("--quit-after takes a number of seconds from 0 to {0}, not '{1}'", MaxQuitAfterSeconds, args [i]);
						return false;
					}
					parsed.QuitAfterSeconds = seconds;
					break;
				default:
					error = string.Format ("unknown argument '{0}'", arg);
					return false;
				}
			}
			options = parsed;
			return true;
		}

		static bool TryParseSeconds (string text, out double seconds)
		{
			return double.TryParse (text, NumberStyles.AllowDecimalPoint, CultureInfo.InvariantCulture, out seconds)
				&& seconds >= 0 && seconds <= MaxQuitAfterSeconds;
		}
	}
}
