using System;

using AppKit;
using Foundation;
using WebKit;

namespace Kestavo {
	// The main window's web view: given the local-only policy delegate, then the start page.
	public static class MainPage {
		// The web view once the start page has been asked for; null before or after a failure.
		public static WebView WebView { get; private set; }

		// Called when the controller's window has been loaded. Failures are logged, not thrown:
		// this runs inside AppKit's loading of the interface file.
		public static void Attach (NSWindowController controller)
		{
			try {
				var window = controller.Window as MainWindow;
				if (window == null)
					throw new InvalidOperationException ("the interface file gave the controller no MainWindow");
				WebView webView = window.MainWebView;
				if (webView == null)
					throw new InvalidOperationException ("the interface file connected no web view to the MainWebView outlet");
				webView.PolicyDelegate = new LocalOnlyWebPolicyDelegate ();
				string startPage = ResourceDirectory.StartPage;
				if (!RealPath.Exists (startPage) || RealPath.IsDirectory (startPage))
					throw new InvalidOperationException ("the start page " + startPage + " does not exist");
				string start = ResourceDirectory.StartPageUrl;
				AppLog.Line ("MainPage: loading " + start);
				webView.MainFrame.LoadRequest (NSUrlRequest.FromUrl (start));
				if (webView.MainFrameUrl == null)
					throw new InvalidOperationException ("the web view did not show " + start);
				WebView = webView;
			} catch (Exception e) {
				AppLog.Error ("cannot show the start page: " + e.Message);
			}
		}
	}
}
