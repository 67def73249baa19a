using System;

using Foundation;
using Kestavo.Bridging;
using WebKit;

namespace Kestavo {
	// The web view's policy delegate: decides every navigation and every new window through the
	// local-only policy of the bundle's resources directory.
	[NativeClass ("Kestavo_LocalOnlyWebPolicyDelegate")]
	public class LocalOnlyWebPolicyDelegate : NSObject {
		LocalOnlyPolicy policy;

		[NativeSelector ("init")]
		public LocalOnlyWebPolicyDelegate () : base ()
		{
			AppLog.Line ("LocalOnlyWebPolicyDelegate: init");
			policy = PolicyForResources ();
		}

		public LocalOnlyWebPolicyDelegate (IntPtr handle) : base (handle)
		{
			AppLog.Line ("LocalOnlyWebPolicyDelegate: bound to an existing native object");
			policy = PolicyForResources ();
		}

		[NativeSelector ("webView:decidePolicyForNavigationAction:request:frame:decisionListener:")]
		public void DecidePolicyForNavigation (WebView webView, NSDictionary actionInformation, NSUrlRequest request, WebFrame frame, IWebPolicyDecisionListener decisionListener)
		{
			PolicyAnswer.Navigation (policy, request, decisionListener);
		}

		[NativeSelector ("webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:")]
		public void DecidePolicyForNewWindow (WebView webView, NSDictionary actionInformation, NSUrlRequest request, string newFrameName, IWebPolicyDecisionListener decisionListener)
		{
			PolicyAnswer.NewWindow (policy, request, newFrameName, decisionListener);
		}

		// Without a resources directory every navigation is ignored.
		static LocalOnlyPolicy PolicyForResources ()
		{
			try {
				var made = new LocalOnlyPolicy (ResourceDirectory.Path);
				AppLog.Line ("LocalOnlyWebPolicyDelegate: allows files inside " + made.Root);
				return made;
			} catch (Exception e) {
				AppLog.Error ("no local-only policy: " + e.Message);
				return null;
			}
		}
	}
}
