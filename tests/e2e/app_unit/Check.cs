using System;

namespace Kestavo.Tests {
	// Counts the checks of one group and reports each failure with what was expected.
	sealed class Check {
		int passed;
		int failed;

		public void That (bool condition, string what)
		{
			if (condition) {
				passed++;
				return;
			}
			failed++;
			Console.WriteLine ("FAIL: " + what);
		}

		public void Equal<T> (T expected, T actual, string what)
		{
			That (Equals (expected, actual), string.Format ("{0}: expected <{1}>, got <{2}>", what, expected, actual));
		}

		public void Throws<TException> (Action action, string what) where TException : Exception
		{
			try {
				action ();
			} catch (TException) {
				That (true, what);
				return;
			} catch (Exception e) {
				That (false, string.Format ("{0}: expected {1}, got {2}", what, typeof (TException).Name, e.GetType ().Name));
				return;
			}
			That (false, string.Format ("{0}: expected {1}, nothing was thrown", what, typeof (TException).Name));
		}

		// 0 when every check passed and there was at least one.
		public int Report (string group)
		{
			Console.WriteLine ("{0}: {1} passed, {2} failed", group, passed, failed);
			return failed == 0 && passed > 0 ? 0 : 1;
		}
	}
}
