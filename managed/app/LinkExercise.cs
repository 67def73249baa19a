using System;
using System.Collections.Generic;

using Foundation;
using WebKit;

namespace Kestavo {
	// Follows each link of the shown page in turn through the web view's own click handling, so
	// that every policy decision happens as it does for a user's click. A link that leads away
	// is followed by a return to the page, through the policy again.
	public static class LinkExercise {
		// The number of links followed.
		public static int Run (WebView webView)
		{
			if (webView == null)
				throw new ArgumentNullException (nameof (webView));
			string home = webView.MainFrameUrl;
			string text = webView.PageText;
			if (home == null || text == null)
				throw new InvalidOperationException ("the web view shows no page to exercise");
			AppLog.Line ("exercise: following the links of " + home);
			int followed = 0;
			foreach (int index in LineStarts (text)) {
				if (!webView.ClickLinkAtIndex (index))
					continue;
				followed++;
				string now = webView.MainFrameUrl;
				AppLog.Line (string.Format ("exercise: clicked link {0} '{1}' at character {2}; showing {3}", followed, LineAt (text, index), index, now));
				if (now != home) {
					webView.MainFrame.LoadRequest (NSUrlRequest.FromUrl (home));
					if (webView.MainFrameUrl != home || webView.PageText != text)
						throw new InvalidOperationException ("could not return to " + home);
				}
			}
			AppLog.Line (string.Format ("exercise: followed {0} links", followed));
			return followed;
		}

		// The text from a character to the end of its line: a link's label on the start page.
		public static string LineAt (string text, int index)
		{
			int end = text.IndexOf ('\n', index);
			return (end < 0 ? text.Substring (index) : text.Substring (index, end - index)).Trim ();
		}

		// The first visible character of every line: each link of the start page begins a line.
		public static IEnumerable<int> LineStarts (string text)
		{
			bool atLineStart = true;
			for (int i = 0; i < text.Length; i++) {
				char c = text [i];
				if (c == '\n') {
					atLineStart = true;
				} else if (atLineStart && !char.IsWhiteSpace (c)) {
					atLineStart = false;
					yield return i;
				}
			}
		}
	}
}
